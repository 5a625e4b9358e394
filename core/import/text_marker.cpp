/*
 * Finds the first place of a marker in a text by testing two of its characters before comparing it
 * whole. The constructor picks those two positions and FindIn uses them for every start, sixteen
 * at a time where SSE2 is available and singly otherwise.
 */
#include "core/import/text_marker.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

TextMarker::TextMarker(std::string_view marker) : marker_(marker) {
    // Spaces are passed over when choosing, as they occur often in text and would let many starts
    // through: "  ab " gives positions 2 and 3. A marker of spaces only is tested at its two ends.
    const size_t first = marker_.find_first_not_of(' ');
    if (first != std::string::npos) {
        firstTested_ = first;
        lastTested_ = marker_.find_last_not_of(' ');
    } else if (!marker_.empty()) {
        lastTested_ = marker_.size() - 1;
    }
}

size_t TextMarker::FindIn(std::string_view text) const {
    const size_t length = marker_.size();
    if (length == 0)
        return 0;
    if (text.size() < length)
        return std::string_view::npos;
    const size_t lastStart = text.size() - length;
    const auto matchesAt = [&](size_t start) {
        return text[start + firstTested_] == marker_[firstTested_] &&
               std::memcmp(text.data() + start, marker_.data(), length) == 0;
    };
    size_t at = 0;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(marker_[firstTested_]);
    const __m128i last = _mm_set1_epi8(marker_[lastTested_]);
    const auto loadAt = [&](size_t offset) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + offset));
    };
    // Sixteen starts at a time, while all of them leave room for the whole marker; the last
    // sixteen overlap starts already tested, which fail again, so no start is left to test
    // one by one.
    while (at + 15 <= lastStart) {
        // The loads stay inside the text, since at + 15 + lastTested_ is at most lastStart +
        // length - 1.
        const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(loadAt(at + firstTested_), first),
                                           _mm_cmpeq_epi8(loadAt(at + lastTested_), last));
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(both)); mask != 0;
             mask &= mask - 1) {
            const size_t start = at + static_cast<size_t>(std::countr_zero(mask));
            if (matchesAt(start))
                return start;
        }
        if (at + 15 == lastStart)
            return std::string_view::npos;
        // With lastStart 35 the blocks begin at 0, 16 and 20.
        at = std::min(at + 16, lastStart - 15);
    }
#endif
    for (; at <= lastStart; ++at)
        if (matchesAt(at))
            return at;
    return std::string_view::npos;
}
