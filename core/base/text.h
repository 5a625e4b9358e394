#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text helpers for single-byte game text.

// Removes characters of code 0 to 32 at both ends.
inline std::string_view TrimView(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.remove_suffix(1);
    return text;
}
std::string Trim(std::string_view text);

// Lower-cases the letters A to Z only.
std::string LowerCaseAZ(std::string_view text);
inline char LowerCaseAZ(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Decimal digits with an optional sign, or hexadecimal digits after "$", "x" or "0x";
// nothing when the text is not such a number or leaves the 32-bit signed range.
std::optional<int32_t> ParseInteger(std::string_view text);
// Short plain decimals, what number fields mostly hold, are read here; the rest by ParseInteger.
inline int32_t IntegerOrZero(std::string_view text) {
    if (text.empty())
        return 0;
    if (text.size() <= 9) {
        int32_t value = 0;
        size_t digits = 0;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
            value = value * 10 + (text[digits++] - '0');
        if (digits == text.size())
            return value;
    }
    return ParseInteger(text).value_or(0);
}

// The count and the noun, in the plural unless the count is 1: "1 field", "0 fields".
std::string Counted(int64_t count, std::string_view noun);

// Whether the text, lower-cased (A to Z), contains the already lower-cased search text.
bool ContainsLowerCased(std::string_view text, std::string_view lowerSearch);

bool Contains(std::string_view text, std::string_view marker);

// The parts of a text between commas, each trimmed; none for an empty text.
std::vector<std::string_view> CommaSeparatedParts(std::string_view text);
