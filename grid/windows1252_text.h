#pragma once

#include <QString>

#include <string>
#include <string_view>

// Game text is single-byte Windows-1252; widgets show and take it as QString.
QString FromWindows1252(std::string_view bytes);
// Characters that Windows-1252 cannot hold become "?".
std::string ToWindows1252(const QString& text);
