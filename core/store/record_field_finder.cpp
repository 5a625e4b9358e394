#include "core/store/record_field_finder.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr size_t WordBytes = 64;

#if defined(__SSE2__)
// Bit i is set where byte i of the sixteen at `bytes` is "|".
unsigned SeparatorsIn16(const char* bytes) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('|'))));
}
#endif

// The number of bits set; without the processor's own instruction, which the compiler would
// otherwise replace by a library call, in a few steps on the whole word.
int SetBits(uint64_t word) {
#if defined(__POPCNT__)
    return std::popcount(word);
#else
    word -= (word >> 1) & 0x5555555555555555;
    word = (word & 0x3333333333333333) + ((word >> 2) & 0x3333333333333333);
    word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0F;
    return static_cast<int>((word * 0x0101010101010101) >> 56);
#endif
}

// The place of set bit k (counted from 0) of the word, which has more than k.
size_t PlaceOfSetBit(uint64_t word, int k) {
    for (; k > 0; --k)
        word &= word - 1;
    return static_cast<size_t>(std::countr_zero(word));
}

} // namespace

std::string_view RecordFieldFinder::operator[](int n) {
    const size_t begin = n == 0 ? 0 : SeparatorOffset(n - 1) + 1;
    if (begin > record_.size())
        return record_.substr(record_.size());
    return record_.substr(begin, SeparatorOffset(n) - begin);
}

size_t RecordFieldFinder::MarkedBytes() const {
    return std::min(record_.size(), WordBytes * static_cast<size_t>(words_));
}

size_t RecordFieldFinder::SeparatorOffset(int k) {
    while (marked_ <= k && words_ < MaskWords && MarkedBytes() < record_.size())
        MarkNextWord();
    if (marked_ <= k) {
        // Past the masks: one by one.
        int seen = marked_;
        for (size_t at = MarkedBytes(); at < record_.size(); ++at)
            if (record_[at] == '|' && seen++ == k)
                return at;
        return record_.size();
    }
    int word = 0;
    for (; k >= counts_[word]; ++word)
        k -= counts_[word];
    return WordBytes * static_cast<size_t>(word) + PlaceOfSetBit(masks_[word], k);
}

void RecordFieldFinder::MarkNextWord() {
    const char* const data = record_.data();
    const size_t start = WordBytes * static_cast<size_t>(words_);
    const size_t end = std::min(record_.size(), start + WordBytes);
    uint64_t mask = 0;
    size_t at = start;
#if defined(__SSE2__)
    for (; at + 16 <= end; at += 16)
        mask |= uint64_t{SeparatorsIn16(data + at)} << (at - start);
    if (at < end && record_.size() >= 16) {
        // The last bytes of the record, read as the sixteen that end it.
        const size_t rest = end - at;
        mask |= uint64_t{SeparatorsIn16(data + record_.size() - 16) >> (16 - rest)} << (at - start);
        at = end;
    }
#endif
    for (; at < end; ++at)
        mask |= uint64_t{data[at] == '|'} << (at - start);
    masks_[words_] = mask;
    counts_[words_] = static_cast<uint8_t>(SetBits(mask));
    marked_ += counts_[words_];
    ++words_;
}
