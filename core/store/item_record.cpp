#include "core/store/item_record.h"

#include "core/base/text.h"
#include "core/store/record_fields.h"

#include <functional>

namespace {

// The offset just after the n-th "|" of the text, or npos when it has fewer; `found` tells how
// many it has up to there.
size_t AfterSeparator(std::string_view text, int n, int& found) {
    found = 0;
    if (n == 0)
        return 0;
    size_t after = std::string_view::npos;
    VisitSeparators(text, [&](size_t at) {
        if (++found < n)
            return true;
        after = at + 1;
        return false;
    });
    return after;
}

} // namespace

std::string_view GetFieldView(std::string_view record, int n) {
    int found = 0;
    const size_t start = AfterSeparator(record, n, found);
    if (start == std::string_view::npos)
        return {};
    const std::string_view rest = record.substr(start);
    return TrimView(rest.substr(0, rest.find('|')));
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
    const std::less<const char*> before;
    if (!before(value.data(), record.data()) && before(value.data(), record.data() + record.size()))
        value = ownCopy = std::string(value);
    int found = 0;
    size_t headLength = AfterSeparator(record, n, found);
    if (headLength == std::string::npos) {
        for (; found < n; ++found)
            record += " |";
        headLength = record.size();
    }
    const size_t restStart = record.find('|', headLength);
    const size_t fieldEnd = restStart == std::string::npos ? record.size() : restStart;

    // The field becomes " value " (" value  " for the name) in place.
    const size_t padding = n == FieldName ? 3 : 2;
    record.replace(headLength, fieldEnd - headLength, value.size() + padding, ' ');
    record.replace(headLength + 1, value.size(), value);
    const std::string_view trimmed = TrimView(record);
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

void AssignItemKey(std::string& key, std::string_view type, std::string_view name) {
    key.clear();
    key.reserve(type.size() + name.size() + 6);
    key.append(type).append(" | ").append(name).append("  |");
}

std::string NewItemRecord(std::string_view type, std::string_view name) {
    std::string record;
    record.reserve(type.size() + name.size() + 48);
    record.append(type).append(" | ").append(name).append(" ");
    for (int i = 0; i < 21; ++i)
        record += " |";
    return record;
}

// Both end at a "|", and lines hold few of those where they hold many spaces: the search goes
// from "|" to "|".
size_t ShortestItemKeyLength(std::string_view line) {
    constexpr size_t None = std::string_view::npos;
    size_t typeEnd = None; // where the first " | " begins
    for (size_t bar = line.find('|'); bar != None; bar = line.find('|', bar + 1)) {
        const bool spaceBefore = bar >= 1 && line[bar - 1] == ' ';
        if (typeEnd == None) {
            if (spaceBefore && bar + 1 < line.size() && line[bar + 1] == ' ')
                typeEnd = bar - 1;
        } else if (bar >= typeEnd + 5 && spaceBefore && line[bar - 2] == ' ') {
            return bar + 1;
        }
    }
    return 0;
}
