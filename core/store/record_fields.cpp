#include "core/store/record_fields.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void SplitRecordFields(std::string_view record, RecordFieldViews& fields) {
    constexpr int LastField = ItemFieldCount - 1;
    const char* const data = record.data();
    const size_t size = record.size();
    size_t start = 0;
    int field = 0;
    size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: the separators' positions come as a bit mask, so the loop does
    // not branch on every byte.
    const __m128i separator = _mm_set1_epi8('|');
    for (; i + 16 <= size && field < LastField; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, separator)));
        for (; mask != 0 && field < LastField; mask &= mask - 1) {
            const size_t at = i + static_cast<size_t>(__builtin_ctz(mask));
            fields.Set(field++, data + start, at - start);
            start = at + 1;
        }
    }
#endif
    for (; i < size && field < LastField; ++i) {
        if (data[i] == '|') {
            fields.Set(field++, data + start, i - start);
            start = i + 1;
        }
    }
    const size_t end = record.find('|', start);
    fields.Set(field++, data + start, (end == std::string_view::npos ? size : end) - start);
    for (; field < ItemFieldCount; ++field)
        fields.Set(field, data + size, 0);
}
