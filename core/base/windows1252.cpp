#include "core/base/windows1252.h"

#include <cstdint>
#include <iterator>

namespace {

constexpr char Unrepresentable = '?';

// Windows-1252 0x80..0x9F.
constexpr char16_t HighControlRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// A character and the number of bytes it takes in UTF-8.
struct Utf8Character {
    char32_t character;
    size_t length;
};

// The bytes a UTF-8 sequence takes, by its lead byte; 0 for a byte that leads none.
size_t Utf8SequenceLength(uint8_t lead) {
    if (lead < 0x80)
        return 1;
    if (lead < 0xC0)
        return 0; // a continuation byte
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return lead < 0xF8 ? 4 : 0;
}

// The character that begins the text; nothing when its bytes are no UTF-8: a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate or a code point past
// U+10FFFF.
std::optional<Utf8Character> FirstUtf8Character(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const size_t length = Utf8SequenceLength(byte(0));
    if (length == 0 || text.size() < length)
        return std::nullopt;
    char32_t character = length == 1 ? byte(0) : byte(0) & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return std::nullopt;
        character = character << 6 | (byte(i) & 0x3F);
    }
    constexpr char32_t LeastOfLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (character < LeastOfLength[length] || character > 0x10FFFF ||
        (character >= 0xD800 && character <= 0xDFFF))
        return std::nullopt;
    return Utf8Character{character, length};
}

} // namespace

char16_t Windows1252ToUtf16(unsigned char byte) {
    return (byte >= 0x80 && byte <= 0x9F) ? HighControlRange[byte - 0x80] : char16_t(byte);
}

std::string Windows1252ToUtf8(std::string_view text) {
    std::string utf8;
    // Only a lower bound: a byte may become two or three.
    utf8.reserve(text.size());
    for (const char c : text) {
        const char16_t code = Windows1252ToUtf16(static_cast<unsigned char>(c));
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            // Two bytes carry 5 and 6 bits: 0xE9 becomes C3 A9.
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // Three bytes carry 4, 6 and 6 bits: byte 0x80 maps to 0x20AC and becomes E2 82 AC.
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

char Windows1252ByteOf(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    for (size_t i = 0; i < std::size(HighControlRange); ++i)
        if (HighControlRange[i] == character)
            return static_cast<char>(0x80 + i);
    return Unrepresentable;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    while (!text.empty()) {
        const std::optional<Utf8Character> first = FirstUtf8Character(text);
        if (!first)
            return std::nullopt;
        bytes += Windows1252ByteOf(first->character);
        text.remove_prefix(first->length);
    }
    return bytes;
}
