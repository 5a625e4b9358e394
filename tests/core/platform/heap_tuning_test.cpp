#include "core/platform/heap_tuning.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

#if defined(__linux__) && defined(__GLIBC__)
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}
#endif

// Whether the mapping of /proc/self/smaps that holds the address asks for huge pages.
bool MappingAsksForHugePages(uintptr_t address) {
    std::ifstream smaps("/proc/self/smaps");
    bool inMapping = false;
    for (std::string line; std::getline(smaps, line);) {
        uintptr_t begin = 0, end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> begin >> dash >> end && dash == '-') {
            inMapping = address >= begin && address < end;
        } else if (inMapping && line.starts_with("VmFlags:")) {
            return line.find(" hg") != std::string::npos;
        }
    }
    return false;
}

TEST(ReserveHeap, TheNextBlocksComeFromAStretchThatAsksForHugePages) {
#if defined(__linux__) && defined(__GLIBC__)
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled"))
        GTEST_SKIP() << "the kernel has no transparent huge pages";
    TuneHeapForLargeFiles();
    ReserveHeap(uint64_t{64} << 20);
    void* block = std::malloc(size_t{16} << 20);
    ASSERT_NE(block, nullptr);
    const auto middle = reinterpret_cast<uintptr_t>(block) + (size_t{8} << 20);
    EXPECT_TRUE(MappingAsksForHugePages(middle));
    std::free(block);
#else
    GTEST_SKIP() << "huge pages are asked for with glibc on Linux only";
#endif
}

// A program that lives on keeps no more than 64 MB of a reservation once it has ended.
TEST(HeapReservation, GivesTheFreeEndOfTheHeapBackOnceItEnds) {
#if defined(__linux__) && defined(__GLIBC__)
    { const HeapReservation reservation(uint64_t{512} << 20); }
    // A block freed at the heap's end lets the C library trim it to its settings.
    void* block = std::malloc(size_t{1} << 20);
    ASSERT_NE(block, nullptr);
    std::free(block);
    EXPECT_LE(mallinfo2().keepcost, size_t{66} << 20);
#else
    GTEST_SKIP() << "the heap's settings are made with glibc on Linux only";
#endif
}

// The pages of what was freed while it lived go back, also where a block still in use lies after
// them in the heap and keeps the heap's end from being trimmed.
TEST(HeapReservation, GivesTheFreedPagesBackOnceItEnds) {
#if defined(__linux__) && defined(__GLIBC__)
    constexpr size_t BlockSize = size_t{128} << 10;
    constexpr int BlockCount = 1024;
    std::vector<void*> blocks;
    void* kept = nullptr;
    double filled = 0;
    {
        const HeapReservation reservation(0);
        for (int i = 0; i < BlockCount; ++i) {
            blocks.push_back(std::malloc(BlockSize));
            ASSERT_NE(blocks.back(), nullptr);
            std::memset(blocks.back(), 1, BlockSize);
        }
        kept = std::malloc(64);
        filled = ResidentMegabytes();
        for (void* block : blocks)
            std::free(block);
    }
    EXPECT_LT(ResidentMegabytes(), filled - 100);
    std::free(kept);
#else
    GTEST_SKIP() << "the heap is given back with glibc on Linux only";
#endif
}

} // namespace
