/*
 * Cross-checks a collation's sort-key prefixes against its full comparison. A test draws lines
 * with RandomLines from a generator it seeds, then hands them to
 * ExpectSortKeyPrefixesAgreeWithCompare, which builds a key for each line at several capacities
 * and compares signs pair by pair. A tie between prefixes is left unchecked, as it decides
 * nothing.
 */
#pragma once

#include "core/store/collation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

inline int Sign(int value) {
    // Reduces a comparison result to its sign, so that results of different size can be compared:
    // 7 gives 1 - 0 = 1, -3 gives 0 - 1 = -1, and 0 stays 0.
    return (value > 0) - (value < 0);
}

// Random Windows-1252 lines that often share long starts, so that sort-key prefixes tie:
// letters of both cases, accents, punctuation, control characters and C1 bytes.
inline std::vector<std::string> RandomLines(std::mt19937& random, int count) {
    const std::string alphabet = std::string("aAbBzZ09 |-.,'\"*_~") + "\x01\x09\x1F\x7F" +
                                 "\x80\x81\x8A\x9A\x9F\xA0\xC0\xC5\xE0\xE1\xE5\xE6\xDF\xF8\xFF";
    const std::vector<std::string> starts = {"", "* | a black hilted sword", "ring | a ring  | 5 |",
                                             "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"};
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        // Plain remainders of the generator's output give the same lines for the same seed with
        // any standard library, which the standard distributions do not promise.
        std::string line = starts[random() % starts.size()];
        for (int n = static_cast<int>(random() % 12); n > 0; --n)
            line += alphabet[random() % alphabet.size()];
        lines.push_back(line);
    }
    return lines;
}

// Wherever two lines' sort-key prefixes decide their order, Compare orders them alike.
inline void ExpectSortKeyPrefixesAgreeWithCompare(const Collation& collation,
                                                  const std::vector<std::string>& lines) {
    for (int capacity : {1, 4, 16, 31, 39}) {
        std::vector<std::vector<uint8_t>> keys;
        std::vector<int> lengths;
        for (const std::string& line : lines) {
            keys.emplace_back(static_cast<size_t>(capacity));
            lengths.push_back(collation.SortKeyPrefix(line, keys.back().data(), capacity));
        }
        // Stepping b by 7 keeps the pairs few: 300 lines make 300 * 43 pairs for each capacity
        // instead of 300 * 300.
        for (size_t a = 0; a < lines.size(); ++a)
            for (size_t b = 0; b < lines.size(); b += 7) {
                const int byPrefix =
                    SortKeyPrefixOrder(keys[a].data(), lengths[a], keys[b].data(), lengths[b]);
                if (byPrefix != 0)
                    ASSERT_EQ(Sign(byPrefix), Sign(collation.Compare(lines[a], lines[b])))
                        << "capacity " << capacity << ": '" << lines[a] << "' and '" << lines[b]
                        << "'";
            }
    }
}
