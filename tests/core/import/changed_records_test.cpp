// An import tells each record it changed once, with its final text, in list order, however often
// and in whatever order its blocks changed it.

#include "core/import/changed_records.h"
#include "core/import/grid_rows_in_memory.h"
#include "core/import/import_logs.h"
#include "core/store/item_record.h"
#include "tests/support/import_test_support.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

std::string CapeBlock(int level) {
    return "Object 'a cape' is an armor, with wear location:  about\n"
           "Its weight is 3, value is 40, and level is " +
           std::to_string(level) + ".\n\n";
}

// Six blocks reach two records of interest. The cape is read at levels 7, 5 and 6 and must end at
// 5, and the greaves' armor class goes from 3 to 4. The hat's block adds nothing to the record
// already there, so the hat must not be told.
TEST(ChangedRecords, EachChangedRecordOnceWithItsFinalTextInListOrder) {
    TemporaryFolder folder;
    const std::string hat = "head | hat  | 4 | | | | | | | | | | | | | | | | | 1 | 5 |  |";
    ImportBench bench{hat, NewItemRecord("legs", "greaves")};
    const std::string greavesBlock = "Object 'greaves' is an armor, with wear location:  legs\n";
    const std::vector<std::string> paths = {
        folder.Write("1.log", greavesBlock + "Armor class is 3.\n\n" + CapeBlock(7) +
                                  "Object 'a hat' is an armor, with wear location:  head\n\n"),
        folder.Write("2.log",
                     CapeBlock(5) + CapeBlock(6) + greavesBlock + "Armor class is 4.\n\n")};
    ChangedRecords changed;
    // The result counts changes, not blocks or records: greaves to 3, cape added, cape to 5,
    // greaves to 4. The hat's block and the cape's level 6 change nothing.
    EXPECT_EQ(ImportLogs(paths, bench.items, changed), 4);

    const std::vector<std::string_view> records = changed.InListOrder(bench.items);
    ASSERT_EQ(records.size(), 2u);
    // Comparing with the list's own record proves that the text told is the final one, not the
    // text at the first change.
    EXPECT_EQ(records[0], bench.items.At(bench.items.FindItem("about", "cape")));
    EXPECT_EQ(GetField(records[0], FieldLv), "5");
    EXPECT_EQ(records[1], bench.items.At(bench.items.FindItem("legs", "greaves")));
    EXPECT_EQ(GetField(records[1], FieldAC), "4");
}

// The same in a list that holds few of the records noted and in one that holds many of them.
TEST(ChangedRecords, NotedInAnyOrderAndOftenTheyComeOnceInListOrder) {
    for (const int otherRecords : {1, 1000}) {
        SCOPED_TRACE(otherRecords);
        ItemList items("en_US");
        // None of the rings is noted, so none may come out, however many surround the two records.
        for (int i = 0; i < otherRecords; ++i)
            items.Add(NewItemRecord("finger", "ring " + std::to_string(i)));
        const std::string cape = NewItemRecord("about", "cape");
        const std::string greaves = NewItemRecord("legs", "greaves");
        items.Add(cape);
        items.Add(greaves);
        ChangedRecords changed;
        // The greaves are noted twice and before the cape. The hat "gone" is in no list, so it
        // must be passed over.
        for (const std::string& record : {greaves, cape, greaves, NewItemRecord("head", "gone")})
            changed.Note(record);
        EXPECT_EQ(changed.InListOrder(items, 4), (std::vector<std::string_view>{cape, greaves}));
    }
}

TEST(ChangedRecords, TheGridShowsExactlyTheRecordsOrOneEmptyRow) {
    const std::vector<std::string_view> records = {"about | cape  |", "legs | greaves  |"};
    GridRowsInMemory grid(30);
    // A row left from before, past the two to be shown, must go when the records are shown.
    grid.FillGridRow(3, "old | row  |");
    ShowRecordRows(grid, records, 2);
    // Records start at row 1, so two of them make three rows, counting row 0.
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Row(1), records[0]);
    EXPECT_EQ(grid.Row(2), records[1]);

    ShowRecordRows(grid, {}, 1);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Row(1), "");
}

} // namespace
