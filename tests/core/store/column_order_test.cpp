/*
 * Checks how a column's cells are sorted, as numbers or as text, in either direction. One table of
 * cases feeds two tests: one compares the row order from the sort, the other builds the same order
 * by single insertions. Together they hold the sort and the comparison of two cells to one rule.
 */
#include "core/store/column_order.h"

#include <gtest/gtest.h>

#include <cstddef>

#include <string>
#include <vector>

namespace {

struct OrderCase {
    const char* what;
    std::vector<std::string> cells;
    bool numbers;
    bool descending;
    // Indices into cells, in sorted order: for "10", "9", "-2", "100" ascending by number it is 2,
    // 1, 0, 3.
    std::vector<int> order;
};

class OrderByColumnTest : public testing::TestWithParam<OrderCase> {};

TEST_P(OrderByColumnTest, SortsTheRows) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(OrderByColumn(c.cells, c.numbers, c.descending), c.order) << c.what;
}

// A row put after the rows it does not go before, one at a time, lands where the sort puts it.
TEST_P(OrderByColumnTest, PlacesOneRowAtATime) {
    const OrderCase& c = GetParam();
    std::vector<std::string> placed;
    for (const std::string& cell : c.cells) {
        auto place = placed.begin();
        // The walk also passes cells equal to the new one, so equal cells keep their order of
        // arrival, as in the sort.
        while (place != placed.end() && !GoesBefore(cell, *place, c.numbers, c.descending))
            ++place;
        placed.insert(place, cell);
    }
    std::vector<std::string> sorted;
    // Turns the indices into cell texts, since the insertions leave only texts to compare.
    for (const int i : c.order)
        sorted.push_back(c.cells[static_cast<size_t>(i)]);
    EXPECT_EQ(placed, sorted) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrderByColumnTest,
    testing::Values(
        OrderCase{
            "numbers by value, not as text", {"10", "9", "-2", "100"}, true, false, {2, 1, 0, 3}},
        OrderCase{"numbers descending", {"10", "9", "-2", "100"}, true, true, {3, 0, 1, 2}},
        OrderCase{
            "empty and no number last, ascending", {"", "5", "x", "1"}, true, false, {3, 1, 0, 2}},
        OrderCase{
            "empty and no number last, descending", {"", "5", "x", "1"}, true, true, {1, 3, 0, 2}},
        OrderCase{"a sign before a number", {"+3", "-1", "2"}, true, false, {1, 2, 0}},
        OrderCase{"text ignoring letter case", {"b", "A", "C", "a"}, false, false, {1, 3, 0, 2}},
        OrderCase{"text descending, equal cells keep their order",
                  {"b", "A", "", "a", "C"},
                  false,
                  true,
                  {4, 0, 1, 3, 2}},
        OrderCase{"no rows", {}, false, false, {}}),
    [](const auto& info) { return std::to_string(info.index); });

} // namespace
