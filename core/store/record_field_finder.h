#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The fields of one record, found as they are asked for: the separators are marked 64 bytes at
// a time as bits of a mask (bit i of mask w is set where byte 64 w + i is "|"), only as far
// into the record as the fields asked for reach, and a field's ends are found by counting bits,
// not by visiting every "|" before it. A test that reads only the first fields never looks at
// the rest of the record.
class RecordFieldFinder {
public:
    explicit RecordFieldFinder(std::string_view record) : record_(record) {}

    // Field n (0 to 22), untrimmed, as RecordFieldViews gives it: empty past the end of the
    // record, and a "|" after field 22 ends it.
    std::string_view operator[](int n);

private:
    // Masks cover the first 512 bytes; separators after them are looked for one by one.
    static constexpr int MaskWords = 8;

    // The offset of separator k (counted from 0), or the record's size when it has no more.
    size_t SeparatorOffset(int k);
    void MarkNextWord();
    size_t MarkedBytes() const;

    std::string_view record_;
    int words_ = 0;  // masks made so far
    int marked_ = 0; // separators in them
    uint64_t masks_[MaskWords];
    uint8_t counts_[MaskWords]; // separators in each mask
};
