#pragma once

#include <string>
#include <string_view>

// Game text is single-byte Windows-1252.

// The character of a byte, as a UTF-16 code unit. Unassigned bytes keep their C1 code point,
// as Windows maps them.
char16_t Windows1252ToUtf16(unsigned char byte);

// The text in UTF-8, for output that is read as Unicode.
std::string Windows1252ToUtf8(std::string_view text);
