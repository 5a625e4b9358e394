#pragma once

#include <bit>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/store/item_record.h"

// Calls visit(offset) with the offset of each "|" of the text, in order, until it returns
// false. Sixteen bytes at a time: the separators of a block come as the bits of a mask, so the
// scan does not branch on every byte.
template <typename Visit> void VisitSeparators(std::string_view text, Visit visit) {
    size_t at = 0;
#if defined(__SSE2__)
    const __m128i separator = _mm_set1_epi8('|');
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, separator)));
             mask != 0; mask &= mask - 1)
            if (!visit(at + static_cast<size_t>(std::countr_zero(mask))))
                return;
    }
#endif
    for (; at < text.size(); ++at)
        if (text[at] == '|' && !visit(at))
            return;
}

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
