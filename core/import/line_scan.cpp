/*
 * Finds line ends, bytes to drop and lines worth reading in a text buffer, in blocks of 16 or 32
 * bytes where the build and the processor allow. FindLineToRead hands its range to one of three
 * scans, which compare each byte and the one after it with the wanted pairs and the special bytes.
 * The vector scans look at whole blocks, so they may see bytes past the range and clip what they
 * find there. MarkLineEndBytes works apart from them, on 64 bytes a call.
 */
#include "core/import/line_scan.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
// A target attribute lets the AVX2 scan be built even when the rest of the program is built for
// plain x86-64; HasAvx2 then decides at run time whether it is offered.
#define ORV_HAS_AVX2_SCAN 1
#endif

void MarkLineEndBytes(const char* text, uint64_t& feeds, uint64_t& dropped) {
    uint64_t feedBits = 0;
    uint64_t droppedBits = 0;
#if defined(__SSE2__)
    const __m128i feed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8(CarriageReturn);
    const __m128i nul = _mm_setzero_si128();
    // Each pass fills 16 bits of the result: part 2 covers text[32] to text[47] and sets bits 32
    // to 47.
    for (unsigned part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 16 * part));
        // The mask is widened to 64 bits before the shift, as a shift by up to 48 does not fit an
        // int.
        const auto bitsOf = [&](__m128i wanted) {
            return uint64_t(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))))
                   << (16 * part);
        };
        feedBits |= bitsOf(feed);
        droppedBits |= bitsOf(carriageReturn) | bitsOf(nul);
    }
#else
    for (unsigned i = 0; i < 64; ++i) {
        feedBits |= uint64_t(text[i] == '\n') << i;
        droppedBits |= uint64_t(text[i] == CarriageReturn || text[i] == Nul) << i;
    }
#endif
    feeds = feedBits;
    dropped = droppedBits;
}

BytePairs::BytePairs(std::initializer_list<std::string_view> pairs) {
    for (std::string_view pair : pairs) {
        // Tested before the write, so a fifth pair throws instead of going past the array, and a
        // shorter text is not read at pair[1].
        if (pair.size() != 2 || count_ == Capacity)
            throw std::invalid_argument("BytePairs takes up to four pairs of two bytes");
        pairs_[count_++] = {pair[0], pair[1]};
    }
}

bool BytePairs::AnyIn(std::string_view line) const {
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // line.
    for (size_t i = 0; i + 1 < line.size(); ++i)
        for (size_t p = 0; p < count_; ++p)
            if (line[i] == First(p) && line[i + 1] == Second(p))
                return true;
    return false;
}

namespace {

// Looks one byte ahead, so the last step reads text[until]; a pair that begins at until - 1 is
// thus still found.
size_t FindLineToReadByteByByte(const char* text, size_t from, size_t until,
                                const BytePairs& pairs) {
    for (size_t at = from; at < until; ++at) {
        for (size_t p = 0; p < pairs.Count(); ++p)
            if (text[at] == pairs.First(p) && text[at + 1] == pairs.Second(p))
                return at;
        // A carriage return just before a line feed is an ordinary line end and no hit. In
        // "ab\r\ncd\rx", with no pair matching, the result is 6, the second carriage return.
        if ((text[at] == CarriageReturn && text[at + 1] != '\n') || text[at] == Nul ||
            text[at] == CtrlZ)
            return at;
    }
    return until;
}

#if defined(__SSE2__)
size_t FindLineToReadSse2(const char* text, size_t from, size_t until, const BytePairs& pairs) {
    const __m128i carriageReturn = _mm_set1_epi8(CarriageReturn);
    const __m128i feed = _mm_set1_epi8('\n');
    const __m128i ctrlZ = _mm_set1_epi8(CtrlZ);
    const __m128i nul = _mm_setzero_si128();
    // Only the first Count() entries are set, so the loops over pairs must stop there too.
    __m128i firsts[BytePairs::Capacity];
    __m128i seconds[BytePairs::Capacity];
    for (size_t p = 0; p < pairs.Count(); ++p) {
        firsts[p] = _mm_set1_epi8(pairs.First(p));
        seconds[p] = _mm_set1_epi8(pairs.Second(p));
    }
    // Blocks start at any offset, hence the unaligned loads. The last one may run over the end:
    // `next` reads at most up to text[until + 15].
    for (size_t at = from; at < until; at += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + 1));
        // andnot negates its first operand, so this part keeps the carriage returns that no line
        // feed follows.
        __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(here, ctrlZ), _mm_cmpeq_epi8(here, nul)),
            _mm_andnot_si128(_mm_cmpeq_epi8(next, feed), _mm_cmpeq_epi8(here, carriageReturn)));
        for (size_t p = 0; p < pairs.Count(); ++p)
            hits = _mm_or_si128(hits, _mm_and_si128(_mm_cmpeq_epi8(here, firsts[p]),
                                                    _mm_cmpeq_epi8(next, seconds[p])));
        // The lowest set bit is the earliest hit: at offset 48, a mask with bits 3 and 5 set gives
        // 51. A first hit past `until` means there was none before it, so min returns `until`.
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)))
            return std::min(until, at + static_cast<size_t>(std::countr_zero(mask)));
    }
    return until;
}
#endif

#if ORV_HAS_AVX2_SCAN
// The same 32 bytes at a time, on processors that have AVX2.
__attribute__((target("avx2"))) size_t FindLineToReadAvx2(const char* text, size_t from,
                                                          size_t until, const BytePairs& pairs) {
    const __m256i carriageReturn = _mm256_set1_epi8(CarriageReturn);
    const __m256i feed = _mm256_set1_epi8('\n');
    const __m256i ctrlZ = _mm256_set1_epi8(CtrlZ);
    const __m256i nul = _mm256_setzero_si256();
    __m256i firsts[BytePairs::Capacity];
    __m256i seconds[BytePairs::Capacity];
    for (size_t p = 0; p < pairs.Count(); ++p) {
        firsts[p] = _mm256_set1_epi8(pairs.First(p));
        seconds[p] = _mm256_set1_epi8(pairs.Second(p));
    }
    // Here `next` reads at most up to text[until + 31], still within LineScanReach.
    for (size_t at = from; at < until; at += 32) {
        const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at));
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at + 1));
        __m256i hits = _mm256_or_si256(
            _mm256_or_si256(_mm256_cmpeq_epi8(here, ctrlZ), _mm256_cmpeq_epi8(here, nul)),
            _mm256_andnot_si256(_mm256_cmpeq_epi8(next, feed),
                                _mm256_cmpeq_epi8(here, carriageReturn)));
        for (size_t p = 0; p < pairs.Count(); ++p)
            hits = _mm256_or_si256(hits, _mm256_and_si256(_mm256_cmpeq_epi8(here, firsts[p]),
                                                          _mm256_cmpeq_epi8(next, seconds[p])));
        // The mask uses all 32 bits and may come back as a negative int; countr_zero takes only
        // unsigned types.
        if (const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(hits)))
            return std::min(until, at + static_cast<size_t>(std::countr_zero(mask)));
    }
    return until;
}

bool HasAvx2() {
    // Makes the query below valid even during static initialisation, when the processor data may
    // not be filled in yet.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif

} // namespace

std::vector<LineScan> LineScansOfThisProcessor() {
    // Ordered from narrowest to widest, as FindLineToRead takes the last entry; the first is there
    // on every build, so the list is not empty.
    std::vector<LineScan> scans = {LineScan::ByteByByte};
#if defined(__SSE2__)
    scans.push_back(LineScan::Sse2);
#endif
#if ORV_HAS_AVX2_SCAN
    if (HasAvx2())
        scans.push_back(LineScan::Avx2);
#endif
    return scans;
}

// Nothing here tests the processor, so `scan` should come from LineScansOfThisProcessor: AVX2
// instructions fault where they are not supported.
size_t FindLineToRead(LineScan scan, const char* text, size_t from, size_t until,
                      const BytePairs& pairs) {
    switch (scan) {
#if ORV_HAS_AVX2_SCAN
    case LineScan::Avx2:
        return FindLineToReadAvx2(text, from, until, pairs);
#endif
#if defined(__SSE2__)
    case LineScan::Sse2:
        return FindLineToReadSse2(text, from, until, pairs);
#endif
    // Also takes a scan that this build does not have, with the same result at a slower pace.
    default:
        return FindLineToReadByteByByte(text, from, until, pairs);
    }
}

size_t FindLineToRead(const char* text, size_t from, size_t until, const BytePairs& pairs) {
    // The processor is queried once, on the first call; initialising a local static is
    // thread-safe, so several readers may start together.
    static const LineScan widest = LineScansOfThisProcessor().back();
    return FindLineToRead(widest, text, from, until, pairs);
}
