/*
 * Checks that the ways of ordering lines agree with each other: the comparison of two lines, the
 * byte prefixes of their sort keys, and the order of an ItemList filled at once or line by line.
 * The OrderInLocale tests run in each locale of the list below them, over lines drawn with fixed
 * seeds, so that a failure can be repeated. The last test covers a list made without naming a
 * locale.
 */
#include "core/store/collation.h"
#include "core/store/item_list.h"
#include "tests/support/collation_checks.h"
#include "tests/support/test_case_name.h"

#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

class OrderInLocale : public testing::TestWithParam<const char*> {};

TEST_P(OrderInLocale, SortKeyPrefixesAgreeWithCompare) {
    const Collation collation(GetParam());
    std::mt19937 random(4711);
    ExpectSortKeyPrefixesAgreeWithCompare(collation, RandomLines(random, 400));
}

// Whatever follows the bytes a prefix was read from leaves the prefix as it was: the tails
// include contraction partners ("ch" in Slovak, "aa" in Danish) and accents that attach.
TEST_P(OrderInLocale, SortKeyPrefixDependsOnlyOnTheTextItRead) {
    const Collation collation(GetParam());
    std::mt19937 random(815);
    const std::vector<std::string> tails = {"",     "h",    "a",     "\xE5", "\xE1z",
                                            " | x", "AAAA", "\x01h", "\xB7"};
    std::vector<std::string> lines = RandomLines(random, 300);
    // These lines stop where a following letter could join the last one, such as "c" before "h",
    // or have no text at all.
    lines.insert(lines.end(), {"c", "ac", "aa", "sch", "* | a staff of ", ""});
    for (int capacity : {1, 4, 16, 31, 39}) {
        for (const std::string& line : lines) {
            std::vector<uint8_t> key(static_cast<size_t>(capacity));
            size_t read = 0;
            const int length = collation.SortKeyPrefix(line, key.data(), capacity, &read);
            ASSERT_GE(read, 1u);
            ASSERT_LE(read, line.size() + 1);
            // A count of line.size() + 1 says that the prefix took in the end of the line, so
            // added text may change it and there is nothing to compare.
            if (read > line.size())
                continue;
            for (const std::string& tail : tails) {
                // If 6 bytes of a ten-byte line were read, those 6 stay and the other 4 give way
                // to each tail in turn.
                const std::string other = line.substr(0, read) + tail;
                std::vector<uint8_t> otherKey(static_cast<size_t>(capacity));
                ASSERT_EQ(collation.SortKeyPrefix(other, otherKey.data(), capacity), length)
                    << "'" << line << "' read " << read << ", '" << other << "'";
                EXPECT_EQ(otherKey, key)
                    << "'" << line << "' read " << read << ", '" << other << "'";
            }
        }
    }
}

TEST_P(OrderInLocale, ListOrderIsCompareWithTheFirstOfEqualLinesKept) {
    std::mt19937 random(815);
    const std::vector<std::string> lines = RandomLines(random, 3000);
    ItemList bulk(GetParam()), single(GetParam());
    bulk.AddAll(lines);
    for (const std::string& line : lines)
        single.Add(line);

    const Collation order(GetParam());
    std::vector<std::string> expected = lines;
    // A stable sort leaves equal lines in their order of arrival, so std::unique keeps the one
    // that came first.
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const auto& a, const auto& b) { return order.Compare(a, b) < 0; });
    expected.erase(
        std::unique(expected.begin(), expected.end(),
                    [&](const auto& a, const auto& b) { return order.Compare(a, b) == 0; }),
        expected.end());
    EXPECT_EQ(std::vector<std::string>(bulk.begin(), bulk.end()), expected);
    EXPECT_EQ(std::vector<std::string>(single.begin(), single.end()), expected);
}

INSTANTIATE_TEST_SUITE_P(Locales, OrderInLocale,
                         testing::Values("en_US", "en@colAlternate=shifted", "da", "sk", "de"),
                         [](const auto& info) { return TestCaseName(info.param); });

} // namespace

TEST(UserLocale, TheCLocaleStillIgnoresLetterCase) {
    UErrorCode status = U_ZERO_ERROR;
    const std::string saved = uloc_getDefault();
    uloc_setDefault("en_US_POSIX", &status);
    ItemList list;
    // The default is put back before any line is added, so the list has to settle its locale when
    // it is constructed.
    uloc_setDefault(saved.c_str(), &status);
    for (const char* line : {"Sword of Kings", "long sword", "LONG SWORD", "armor"})
        list.Add(line);
    // LONG SWORD equals the earlier long sword and is dropped. By byte values both would stay, and
    // the capitals would come first.
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
              (std::vector<std::string>{"armor", "long sword", "Sword of Kings"}));
}
