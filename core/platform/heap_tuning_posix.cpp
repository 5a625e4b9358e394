#include "core/platform/heap_tuning.h"

#include <algorithm>
#include <cstdlib> // defines __GLIBC__ where the C library is glibc
#include <vector>

#ifdef __GLIBC__
#include <climits>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Blocks below this size come from the heap.
constexpr size_t MmapThreshold = size_t{256} << 20;

} // namespace

void TuneHeapForLargeFiles() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(MmapThreshold));
    mallopt(M_TOP_PAD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
#endif
}

void ReserveHeap(uint64_t bytes) {
#ifdef __GLIBC__
    constexpr uint64_t Most = uint64_t{1} << 30;
    constexpr uint64_t Piece = MmapThreshold / 2;
    constexpr uintptr_t HugePage = uintptr_t{2} << 20;
    bytes = std::min(bytes, Most);
    // The pieces come from the free space at the heap's end, which grows for them; freed, they
    // are that free space again, never written.
    std::vector<void*> pieces;
    for (uint64_t taken = 0; taken < bytes; taken += Piece)
        pieces.push_back(std::malloc(static_cast<size_t>(std::min(Piece, bytes - taken))));
    const auto after = reinterpret_cast<uintptr_t>(sbrk(0));
    uintptr_t first = after;
    for (void* piece : pieces) {
        if (piece)
            first = std::min(first, reinterpret_cast<uintptr_t>(piece));
        std::free(piece);
    }
    const uintptr_t from = (first + HugePage - 1) & ~(HugePage - 1);
    const uintptr_t to = after & ~(HugePage - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    static_cast<void>(bytes);
#endif
}

void ReturnFreeHeap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

HeapReservation::HeapReservation(uint64_t bytes) {
    TuneHeapForLargeFiles();
    ReserveHeap(bytes);
}

HeapReservation::~HeapReservation() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 128 << 10);
#endif
    ReturnFreeHeap();
}
