/*
 * Trims, lower-cases, parses, searches and splits text byte by byte, without consulting the
 * locale. The functions share no state, so calls need no order. Trimmed, lower-cased and counted
 * texts are new strings, while split parts are views that hold only as long as the caller's
 * characters do.
 */
#include "core/base/text.h"

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string Trim(std::string_view text) {
    return std::string(TrimView(text));
}

std::string LowerCaseAZ(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = LowerCaseAZ(c);
    return lower;
}

std::optional<int32_t> ParseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    const char first = text.empty() ? '\0' : text.front();
    // The sign is already gone, so "-$10" gives -16. A prefix with no digits after it leaves the
    // text empty and yields nothing.
    if (first == '$' || first == 'x' || first == 'X') {
        base = 16;
        text.remove_prefix(1);
    } else if (first == '0' && text.size() >= 2 && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;

    // The negative range reaches one further: "-2147483648" parses, "2147483648" does not.
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t magnitude = 0;
    for (char c : text) {
        const int digit = base == 16 ? HexDigitValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // Tested after each digit, so the 64-bit magnitude cannot overflow however long the text
        // is.
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

bool ContainsLowerCased(std::string_view text, std::string_view lowerSearch) {
    if (lowerSearch.size() > text.size())
        return false;
    // The size check above keeps this unsigned subtraction from wrapping. An empty search text
    // matches at once, even in an empty text.
    const size_t last = text.size() - lowerSearch.size();
    for (size_t at = 0; at <= last; ++at) {
        size_t matched = 0;
        while (matched < lowerSearch.size() &&
               LowerCaseAZ(text[at + matched]) == lowerSearch[matched])
            ++matched;
        if (matched == lowerSearch.size())
            return true;
    }
    return false;
}

bool Contains(std::string_view text, std::string_view marker) {
    return text.find(marker) != std::string_view::npos;
}

std::vector<std::string_view> CommaSeparatedParts(std::string_view text) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        parts.push_back(TrimView(text.substr(0, comma)));
        // A comma at the end adds no part: "a,,b," gives "a", "" and "b".
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return parts;
}

std::string Counted(int64_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}
