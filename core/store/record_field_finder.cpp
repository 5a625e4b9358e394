#include "core/store/record_field_finder.h"

#include <algorithm>
#include <array>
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

// For each byte, the places of its set bits, lowest first.
constexpr std::array<std::array<uint8_t, 8>, 256> SetBitPlacesInByte = [] {
    std::array<std::array<uint8_t, 8>, 256> places{};
    for (int byte = 0; byte < 256; ++byte)
        for (int bit = 0, k = 0; bit < 8; ++bit)
            if (byte & (1 << bit))
                places[byte][k++] = static_cast<uint8_t>(bit);
    return places;
}();

// The place of set bit k (counted from 0) of the word, which has more than k. The first few
// bits are passed one by one; past them, without a branch or a loop: the byte that holds bit k
// is the first whose running count of set bits passes k, and the table gives its place there.
size_t PlaceOfSetBit(uint64_t word, int k) {
    constexpr int PassedOneByOne = 3;
    if (k < PassedOneByOne) {
        for (; k > 0; --k)
            word &= word - 1;
        return static_cast<size_t>(std::countr_zero(word));
    }
    constexpr uint64_t Ones = 0x0101010101010101;
    constexpr uint64_t Highs = 0x8080808080808080;
    uint64_t counts = word - ((word >> 1) & 0x5555555555555555);
    counts = (counts & 0x3333333333333333) + ((counts >> 2) & 0x3333333333333333);
    counts = (counts + (counts >> 4)) & 0x0F0F0F0F0F0F0F0F;
    const uint64_t runningCounts = counts * Ones; // byte i: the set bits of bytes 0 to i
    // High bit of byte i set where its running count is at most k.
    const uint64_t atMostK = (((Ones * static_cast<uint64_t>(k)) | Highs) - runningCounts) & Highs;
    const int byte = std::countr_zero(atMostK ^ Highs) / 8;
    const int before = static_cast<int>(((runningCounts << 8) >> (8 * byte)) & 0xFF);
    const auto bits = static_cast<uint8_t>(word >> (8 * byte));
    return static_cast<size_t>(8 * byte + SetBitPlacesInByte[bits][k - before]);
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
