#include "core/base/parallel_ranges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Items that tie on their first member, so that the order depends on the second as well.
using Item = std::pair<int, int>;

std::vector<Item> RandomItems(size_t count, int distinctKeys) {
    std::mt19937 random(static_cast<unsigned>(count));
    std::vector<Item> items(count);
    for (size_t i = 0; i < count; ++i)
        items[i] = {static_cast<int>(random() % static_cast<unsigned>(distinctKeys)),
                    static_cast<int>(i)};
    std::shuffle(items.begin(), items.end(), random);
    return items;
}

TEST(SortOnJobs, GivesStdSortsOrderAtEveryJobCount) {
    const auto less = [](const Item& a, const Item& b) { return a < b; };
    for (const size_t count : {size_t{0}, size_t{1}, size_t{4095}, size_t{20000}, size_t{70001}})
        for (const int distinctKeys : {1, 3, 1000000}) {
            std::vector<Item> expected = RandomItems(count, distinctKeys);
            std::sort(expected.begin(), expected.end(), less);
            for (const int jobs : {1, 2, 3, 5, 8, 15, 16}) {
                std::vector<Item> items = RandomItems(count, distinctKeys);
                SortOnJobs(items, jobs, less);
                ASSERT_EQ(items, expected) << count << " items, " << jobs << " jobs";
            }
        }
}

// Runs of any lengths, empty ones among them, with items equal in both: every cut of the
// output takes as std::merge does, the first run's items first.
TEST(MergeOnJobs, GivesStdMergesResult) {
    const auto byKey = [](const Item& a, const Item& b) { return a.first < b.first; };
    for (const auto& [sizeA, sizeB] : std::vector<std::pair<size_t, size_t>>{
             {0, 0}, {0, 7}, {7, 0}, {1, 1}, {3, 1000}, {1000, 3}, {999, 1001}})
        for (const int distinctKeys : {1, 4, 100000}) {
            std::vector<Item> a = RandomItems(sizeA, distinctKeys);
            std::vector<Item> b = RandomItems(sizeB, distinctKeys);
            std::stable_sort(a.begin(), a.end(), byKey);
            std::stable_sort(b.begin(), b.end(), byKey);
            for (Item& item : b)
                item.second = -item.second - 1; // tells b's items from a's
            std::vector<Item> expected(sizeA + sizeB);
            std::merge(a.begin(), a.end(), b.begin(), b.end(), expected.begin(), byKey);
            for (const size_t jobs : {1, 2, 3, 7, 16}) {
                std::vector<Item> merged(sizeA + sizeB);
                MergeOnJobs(a.begin(), sizeA, b.begin(), sizeB, merged.begin(), jobs, byKey);
                ASSERT_EQ(merged, expected) << sizeA << " and " << sizeB << ", " << jobs << " jobs";
            }
        }
}

} // namespace
