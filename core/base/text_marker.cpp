#include "core/base/text_marker.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)
__m128i Load16(const char* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// Bit i is set where the sixteen bytes at `a` hold `wantedA` at i and those at `b` hold
// `wantedB` at i: where a marker with those bytes at those distances may start.
unsigned PlacesWithBoth(const char* a, __m128i wantedA, const char* b, __m128i wantedB) {
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(Load16(a), wantedA), _mm_cmpeq_epi8(Load16(b), wantedB))));
}
#endif

} // namespace

TextMarker::TextMarker(std::string_view marker) : marker_(marker) {
    const size_t first = marker_.find_first_not_of(' ');
    if (first != std::string::npos) {
        firstTested_ = first;
        lastTested_ = marker_.find_last_not_of(' ');
    } else if (!marker_.empty()) {
        lastTested_ = marker_.size() - 1;
    }
    nextTested_ = std::min(firstTested_ + 1, lastTested_);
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
    const auto firstMatchAmong = [&](size_t at, unsigned places) {
        for (; places != 0; places &= places - 1) {
            const size_t start = at + static_cast<size_t>(std::countr_zero(places));
            if (matchesAt(start))
                return start;
        }
        return std::string_view::npos;
    };
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(marker_[firstTested_]);
    const char* const firsts = text.data() + firstTested_;
    if (lastStart >= 15) {
        // Sixteen starts at a time, all of them leaving room for the whole marker; the last
        // sixteen overlap starts already tested, which fail again, so no start is left to test
        // one by one.
        const __m128i last = _mm_set1_epi8(marker_[lastTested_]);
        const char* const lasts = text.data() + lastTested_;
        for (size_t at = 0;; at = std::min(at + 16, lastStart - 15)) {
            const size_t found =
                firstMatchAmong(at, PlacesWithBoth(firsts + at, first, lasts + at, last));
            if (found != std::string_view::npos)
                return found;
            if (at + 15 == lastStart)
                return std::string_view::npos;
        }
    }
    if (nextTested_ + 16 <= text.size()) {
        // Every start in one block; the block reaches past the last start, not past the text.
        const unsigned starts = (1u << (lastStart + 1)) - 1;
        return firstMatchAmong(0, starts & PlacesWithBoth(firsts, first, text.data() + nextTested_,
                                                          _mm_set1_epi8(marker_[nextTested_])));
    }
#endif
    for (size_t at = 0; at <= lastStart; ++at)
        if (matchesAt(at))
            return at;
    return std::string_view::npos;
}
