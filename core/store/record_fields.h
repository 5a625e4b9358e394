#pragma once

#include "core/store/item_record.h"

#include <string_view>

// The 23 fields of a record as views into it, untrimmed, found in one pass: field n is the
// text between the n-th and the (n+1)-th "|" (field 0 the text before the first), and fields
// past the end of the record are empty. A "|" after field 22 ends it.
class RecordFieldViews {
public:
    std::string_view operator[](int n) const { return {begins_[n], sizes_[n]}; }

private:
    friend void SplitRecordFields(std::string_view record, RecordFieldViews& fields);
    void Set(int n, const char* begin, size_t size) {
        begins_[n] = begin;
        sizes_[n] = size;
    }
    // Left uninitialised: a split sets every field, and a pass over many records splits each.
    const char* begins_[ItemFieldCount];
    size_t sizes_[ItemFieldCount];
};

void SplitRecordFields(std::string_view record, RecordFieldViews& fields);
