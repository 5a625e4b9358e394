#pragma once

#include <optional>
#include <string>
#include <string_view>

// Game text is single-byte Windows-1252.

// The character of a byte, as a UTF-16 code unit. Unassigned bytes keep their C1 code point,
// as Windows maps them.
char16_t Windows1252ToUtf16(unsigned char byte);

// The text in UTF-8, for output that is read as Unicode.
std::string Windows1252ToUtf8(std::string_view text);

// The byte of a character in Windows-1252: "?" for a character it cannot hold.
char Windows1252ByteOf(char32_t character);

// UTF-8 text in Windows-1252, each character its byte by Windows1252ByteOf; nothing when the
// text is not valid UTF-8.
std::optional<std::string> Utf8ToWindows1252(std::string_view text);
