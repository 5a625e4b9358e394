/*
 * Checks how a filter's matches are written into a grid and how the grid is resized for them. A
 * recording grid stands in for the real one and keeps the row texts and the history of row counts.
 * Row 0 is not for items: matches start at row 1, so a grid ends with one row more than its
 * matches. The FilterIndex is passed in by the caller, which lets a test keep one across changes
 * to the list.
 */
#include "core/filter/apply_filter.h"

#include "core/filter/filter_index.h"

#include "core/store/item_grid_rows.h"
#include "core/store/item_list.h"
#include "tests/support/filter_test_items.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A grid that keeps each row's record and every row-count change.
class RecordingGrid : public ItemGridRows {
public:
    // The starting count includes row 0 and is not entered in rowCounts.
    explicit RecordingGrid(int rows) : rows_(rows) {}
    int RowCount() const override { return rows_; }
    void SetRowCount(int rows) override {
        rows_ = rows;
        rowCounts.push_back(rows);
        // Rows cut off lose their text, so cells shows only what is still in the grid.
        std::erase_if(cells, [rows](const auto& row) { return row.first >= rows; });
    }
    // A row must exist before it is filled, so the count has to be raised first. A failed ASSERT
    // leaves just this method, and works only because it returns void.
    void FillGridRow(int row, std::string_view record) override {
        ASSERT_GT(row, 0);
        ASSERT_LT(row, rows_);
        cells[row] = std::string(record);
    }
    // Stores an empty text instead of erasing, so a cleared row differs from one never touched.
    void ClearGridRow(int row) override { cells[row] = ""; }

    std::vector<int> rowCounts;
    std::map<int, std::string> cells;

private:
    int rows_;
};

std::vector<std::string> NumberedItems(int count, std::string_view type) {
    std::vector<std::string> records;
    for (int i = 0; i < count; ++i) {
        char name[16];
        // The width 3 is a minimum: 7 gives "item 007" and 39999 gives "item 39999", which still
        // fits the buffer.
        std::snprintf(name, sizeof name, "item %03d", i);
        records.push_back(TestItem(type, name));
    }
    return records;
}

// 120 matches need 121 rows. From 4, steps of fifty give 54, 104 and 154, the first that is
// enough; it is set in one call and then trimmed to 121.
TEST(FillGridWithMatches, GrowsInStepsOfFiftyAndTrimsOnce) {
    ItemList items("en_US");
    items.AddAll(NumberedItems(120, "neck"));
    items.AddAll(NumberedItems(30, "feet"));
    RecordingGrid grid(4); // 3 items shown before

    FilterCriteria criteria;
    criteria.ItemType = "neck";
    FilterIndex index;
    EXPECT_EQ(FillGridWithMatches(criteria, items, index, grid), 120);

    EXPECT_EQ(grid.rowCounts, (std::vector<int>{154, 121}));
    ASSERT_EQ(grid.cells.size(), 120u);
    int row = 1;
    for (const std::string& record : items) {
        if (GetField(record, FieldType) == "neck")
            EXPECT_EQ(grid.cells[row++], record);
    }
}

// Empty criteria match all three items, and 500 rows are plenty, so the single change is the cut
// to 4.
TEST(FillGridWithMatches, OverwritesALargerGridAndCutsItToTheMatches) {
    ItemList items("en_US");
    items.AddAll(NumberedItems(3, "neck"));
    RecordingGrid grid(500);
    FilterIndex index;
    EXPECT_EQ(FillGridWithMatches({}, items, index, grid), 3);
    EXPECT_EQ(grid.rowCounts, std::vector<int>{4});
    EXPECT_EQ(grid.cells[1], items[0]);
    EXPECT_EQ(grid.cells[3], items[2]);
}

TEST(FillGridWithMatches, NoMatchLeavesOneEmptyRow) {
    ItemList items("en_US");
    items.AddAll(NumberedItems(3, "neck"));
    RecordingGrid grid(10);
    // Old text in the row proves that it is cleared, not merely left alone.
    grid.cells[1] = "old row";
    FilterCriteria criteria;
    criteria.NameText = "nothing like this";
    FilterIndex index;
    EXPECT_EQ(FillGridWithMatches(criteria, items, index, grid), 0);
    EXPECT_EQ(grid.rowCounts, std::vector<int>{2});
    EXPECT_EQ(grid.cells.at(1), "");
}

// Enough records for eight jobs of their own; every third is a match.
TEST(FillGridWithMatches, WritesTheSameRowsAtEveryJobCount) {
    ItemList items("en_US");
    std::vector<std::string> records = NumberedItems(40000, "neck");
    // Indices 0, 3, up to 39999 make 13334 matches.
    for (size_t i = 0; i < records.size(); i += 3)
        records[i] = TestItem("feet", "boots " + std::to_string(i));
    items.AddAll(records);
    FilterCriteria criteria;
    criteria.ItemType = "feet";
    // The run with one job is the reference; each run has its own index, so none reuses another's
    // work.
    RecordingGrid single(2);
    FilterIndex singleIndex;
    ASSERT_EQ(FillGridWithMatches(criteria, items, singleIndex, single, 1), 13334);
    for (const int jobs : {2, 3, 8}) {
        RecordingGrid grid(2);
        FilterIndex index;
        EXPECT_EQ(FillGridWithMatches(criteria, items, index, grid, jobs), 13334);
        EXPECT_EQ(grid.cells, single.cells) << jobs << " jobs";
        EXPECT_EQ(grid.rowCounts, single.rowCounts) << jobs << " jobs";
    }
}

// The index kept between filters answers for the list as it is at each filter.
TEST(FillGridWithMatches, FollowsTheListThroughAddsDeletesAndAClear) {
    ItemList items("en_US");
    items.AddAll(NumberedItems(5, "neck"));
    FilterCriteria criteria;
    criteria.ItemType = "neck";
    criteria.NameText = "item 00";
    FilterIndex index;
    RecordingGrid grid(2);
    EXPECT_EQ(FillGridWithMatches(criteria, items, index, grid), 5);

    // Four of the five items stay, "Item 007 of Kings" matches despite its capital, and "item 008"
    // has the wrong type. The count is 5 again, so row 5 is what shows the new item was seen.
    items.Delete(0);
    items.Add(TestItem("neck", "Item 007 of Kings"));
    items.Add(TestItem("feet", "item 008"));
    EXPECT_EQ(FillGridWithMatches(criteria, items, index, grid), 5);
    EXPECT_EQ(grid.cells.at(5), TestItem("neck", "Item 007 of Kings"));

    items.Clear();
    items.AddAll(NumberedItems(2, "neck"));
    EXPECT_EQ(FillGridWithMatches(criteria, items, index, grid), 2);
    EXPECT_EQ(grid.cells.at(2), items[1]);
}

} // namespace
