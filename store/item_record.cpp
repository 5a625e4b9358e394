/*
 * Reads and edits item records, lines of text whose fields are separated by "|" and counted from
 * 0, and builds new records and lookup keys. Reading trims the blanks around a field; writing puts
 * them back, with two after the name, because the key that ItemKey builds ends in two blanks and a
 * bar.
 */
#include "store/item_record.h"

#include "store/text.h"

#include <algorithm>
#include <functional>

// Returns a view into the record, valid only while the record is unchanged. A field past the end
// is empty: "a | b" gives "b" for 1 and "" for 2.
std::string_view GetFieldView(std::string_view record, int n) {
    std::string_view rest = record;
    std::string_view field;
    for (int i = 0; i <= n; ++i) {
        const size_t bar = rest.find('|');
        if (bar == std::string_view::npos) {
            field = rest;
            rest = {};
        } else {
            field = rest.substr(0, bar);
            rest.remove_prefix(bar + 1);
        }
    }
    return TrimView(field);
}

std::string GetField(std::string_view record, int n) {
    return std::string(GetFieldView(record, n));
}

int GetIntField(std::string_view record, int n) {
    return IntegerOrZero(GetFieldView(record, n));
}

void SetField(std::string& record, int n, std::string_view value) {
    // A value that lies inside the record is copied out before the record changes.
    std::string ownCopy;
    // std::less orders unrelated pointers too, where a plain < has no specified result.
    const std::less<const char*> before;
    if (!before(value.data(), record.data()) && before(value.data(), record.data() + record.size()))
        value = ownCopy = std::string(value);
    // Setting field 3 of "a | b" finds one separator and appends two, so the search below always
    // finds its bars.
    const auto separators = static_cast<int>(std::count(record.begin(), record.end(), '|'));
    for (int missing = n - separators; missing > 0; --missing)
        record += " |";

    size_t headLength = 0;
    for (int i = 0; i < n; ++i)
        headLength = record.find('|', headLength) + 1;

    const size_t restStart = record.find('|', headLength);
    const size_t fieldEnd = restStart == std::string::npos ? record.size() : restStart;

    // The field becomes " value " (" value  " for the name) in place.
    const size_t padding = n == FieldName ? 3 : 2;
    record.replace(headLength, fieldEnd - headLength, value.size() + padding, ' ');
    record.replace(headLength + 1, value.size(), value);
    const std::string_view trimmed = TrimView(record);
    // The end is cut first: shrinking leaves the characters in place, while erasing the front
    // would shift them under the view.
    record.resize(static_cast<size_t>(trimmed.data() - record.data()) + trimmed.size());
    record.erase(0, static_cast<size_t>(trimmed.data() - record.data()));
}

void CutAtPeriod(std::string& text) {
    const size_t period = text.find('.');
    if (period != std::string::npos)
        text.resize(period);
}

std::string ItemKey(std::string_view type, std::string_view name) {
    std::string key;
    AssignItemKey(key, type, name);
    return key;
}

// Reuses the key's buffer, so type and name must not point into it. The 6 counts " | " and "  |".
void AssignItemKey(std::string& key, std::string_view type, std::string_view name) {
    key.clear();
    key.reserve(type.size() + name.size() + 6);
    key.append(type).append(" | ").append(name).append("  |");
}

std::string NewItemRecord(std::string_view type, std::string_view name) {
    std::string record;
    record.reserve(type.size() + name.size() + 48);
    record.append(type).append(" | ").append(name).append(" ");
    // The first pass completes the two blanks and bar after the name; all 21 make 22 separators.
    for (int i = 0; i < 21; ++i)
        record += " |";
    return record;
}
