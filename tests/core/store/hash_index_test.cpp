#include "core/store/hash_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

using Index = HashIndex<int>;

// Every value is found by its hash, and by no other.
void ExpectFinds(const Index& index, const std::map<size_t, std::multiset<int*>>& byHash) {
    for (const auto& [hash, values] : byHash) {
        std::multiset<int*> found;
        index.ForEach(hash, [&](int* value, const char*) { found.insert(value); });
        ASSERT_EQ(found, values) << "hash " << hash;
    }
}

// Items inserted together on threads are found as those inserted one by one, also where many
// share a slot at the end of a thread's stretch or of the table, and after erasing some.
TEST(HashIndex, InsertAllOnThreadsFindsEveryValue) {
    std::vector<int> values(30000);
    for (const int jobs : {1, 4, 16}) {
        Index index;
        std::map<size_t, std::multiset<int*>> byHash;
        std::mt19937_64 random(static_cast<unsigned>(jobs));
        for (int i = 0; i < 1000; ++i) {
            const size_t hash = random();
            index.Insert(hash, &values[static_cast<size_t>(i)], nullptr);
            byHash[hash].insert(&values[static_cast<size_t>(i)]);
        }
        std::vector<Index::Item> items;
        for (size_t i = 1000; i < values.size(); ++i) {
            // Clusters at the end of the first of 128 stretches of a 65,536-slot table, at the
            // table's end, and on one hash; the rest spread.
            const size_t hash = i % 5 == 0   ? 511 - i % 7
                                : i % 5 == 1 ? 65535 - i % 3
                                : i % 5 == 2 ? 1234
                                             : random();
            items.push_back({hash, &values[i], nullptr});
            byHash[hash].insert(&values[i]);
        }
        index.InsertAll(items, jobs);
        ExpectFinds(index, byHash);
        for (size_t i = 0; i < items.size(); i += 2) {
            index.Erase(items[i].hash, items[i].value);
            byHash[items[i].hash].erase(byHash[items[i].hash].find(items[i].value));
        }
        ExpectFinds(index, byHash);
    }
}

} // namespace
