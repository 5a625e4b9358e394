#pragma once

#include <QString>

#include <string>
#include <string_view>

// Game text is single-byte Windows-1252; widgets show and take QString.

QString FromGameText(std::string_view text);

// A character Windows-1252 cannot hold becomes "?".
std::string ToGameText(const QString& text);
