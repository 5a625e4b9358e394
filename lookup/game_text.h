#pragma once

#include <QString>

#include <string>
#include <string_view>

// Game text is single-byte Windows-1252; D-Bus carries Unicode. A character that
// Windows-1252 lacks becomes "?".
QString FromGameText(std::string_view text);
std::string ToGameText(const QString& text);
