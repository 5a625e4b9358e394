// Merging another player's item file: each record as if its block had been read, a local field
// never made worse, malformed lines skipped with their number, unreadable files refused whole.

#include "core/base/orv_error.h"
#include "core/import/item_file_merge.h"
#include "core/store/item_record.h"
#include "tests/support/import_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace std::string_view_literals;

// A record of the greaves with the one field set, every other field empty.
std::string GreavesWith(int field, const std::string& value) {
    std::string record = NewItemRecord("legs", "iron greaves");
    // An empty value leaves the record just as NewItemRecord made it, which stands for a field
    // that is missing.
    if (!value.empty())
        SetField(record, field, value);
    return record;
}

// One field of the same item as the list has it, as the other file has it, and as it must be
// afterwards. Where merged equals local, the record must count as left, not as improved.
struct FieldPair {
    const char* what;
    int field;
    std::string local, other, merged;
};

TEST(ItemFileMerge, KeepsTheBestOfEachFieldAndNeverMakesALocalFieldWorse) {
    // The rows cover fields where lower wins, fields where higher wins and fields a merge leaves
    // alone even when empty here. Values must be compared as numbers: as text, "10" would sort
    // before "8" and "-1" before "-3".
    const std::vector<FieldPair> pairs = {
        {"level: lower is better", FieldLv, "15", "12", "12"},
        {"level: higher is worse", FieldLv, "12", "15", "12"},
        {"level: missing here is taken", FieldLv, "", "12", "12"},
        {"level: missing there leaves it", FieldLv, "12", "", "12"},
        {"level: 0 there is no level", FieldLv, "12", "0", "12"},
        {"AC: higher is better", FieldAC, "7", "9", "9"},
        {"AC: lower is worse", FieldAC, "9", "7", "9"},
        {"AC: equal", FieldAC, "9", "9", "9"},
        {"-AC: lower is better", FieldACMod, "-1", "-3", "-3"},
        {"-AC: higher is worse", FieldACMod, "-3", "2", "-3"},
        {"d1: lower is better", FieldD1, "3", "2", "2"},
        {"d1: missing there leaves it", FieldD1, "3", "", "3"},
        {"d2: higher is better", FieldD2, "8", "10", "10"},
        {"d2: lower is worse", FieldD2, "10", "8", "10"},
        {"HR is the log's to give", FieldHR, "1", "5", "1"},
        {"HP is the log's to give", FieldHP, "", "10", ""},
        {"weight stays", FieldWgt, "20", "25", "20"},
        {"flags stay", FieldProperties, "metal", "glow magic", "metal"},
        {"flags missing here stay missing", FieldProperties, "", "glow", ""},
        {"other stays", FieldOther, "ResFire", "SvSp-2", "ResFire"},
    };
    for (const FieldPair& pair : pairs) {
        SCOPED_TRACE(pair.what);
        TemporaryFolder folder;
        ImportBench bench{GreavesWith(pair.field, pair.local)};
        // The line ends in CR LF, and neither byte may become part of the record.
        const std::string file =
            folder.Write("other.txt", GreavesWith(pair.field, pair.other) + "\r\n");
        const ItemFileMergeResult result = MergeItemFiles({{file}}, bench.items, bench.grid);
        ASSERT_EQ(bench.items.Count(), 1);
        EXPECT_EQ(GetField(bench.items[0], pair.field), pair.merged);
        // What the counts and the grid must show follows from the pair: armor class 7 against 9
        // gives one improved record, shown in row 1, while 9 against 7 gives one left and an empty
        // row.
        const bool improved = pair.merged != pair.local;
        EXPECT_EQ(result.improved, improved ? 1 : 0);
        EXPECT_EQ(result.left, improved ? 0 : 1);
        EXPECT_EQ(result.added, 0);
        EXPECT_EQ(bench.grid.Row(1), improved ? bench.items[0] : std::string());
    }
}

TEST(ItemFileMerge, AddsWhatTheListLacksAndShowsTheChangedRecordsInOrder) {
    TemporaryFolder folder;
    const std::string hat = NewItemRecord("head", "hat");
    const std::string greaves = GreavesWith(FieldAC, "9");
    ImportBench bench{GreavesWith(FieldAC, "7")};
    const std::string first = folder.Write("a.txt", hat + "\r\n\r\n" + greaves + "\n");
    // The second file repeats the hat, which the first file has added by then, and ends with a
    // line cut short.
    const std::string second = folder.Write("b.txt", hat + "\r\n" + "HEAD | HAT  |" + "\r\n");
    const ItemFileMergeResult result = MergeItemFiles({{first, second}}, bench.items, bench.grid);
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.improved, 1);
    EXPECT_EQ(result.left, 1); // the hat again; the empty line is no record
    // Line numbers start again with each file. Two separators make three fields, the last one
    // empty.
    EXPECT_EQ(result.malformedLines,
              std::vector<std::string>{second + ", line 2: 3 fields where a record has 23"});
    // The hat comes before the greaves although the greaves were in the list first.
    EXPECT_EQ(bench.Records(), (std::vector<std::string>{hat, greaves}));
    EXPECT_EQ(bench.grid.RowCount(), 3);
    EXPECT_EQ(bench.grid.Row(1), hat);
    EXPECT_EQ(bench.grid.Row(2), greaves);
}

// Lines of one item that improve it again and again make one record, shown once as it ends; a
// record added and then improved counts as added.
TEST(ItemFileMerge, ARecordImprovedByEachOfSeveralLinesIsShownAndCountedOnce) {
    TemporaryFolder folder;
    ImportBench bench{GreavesWith(FieldLv, "10")};
    const std::string hat = NewItemRecord("head", "hat");
    std::string hatWithAC = hat;
    SetField(hatWithAC, FieldAC, "2");
    // Each line betters the record before it: the greaves go from level 10 to 9, 8 and 7, and the
    // hat gains an armor class after it was added.
    const std::string file = folder.Write(
        "other.txt", GreavesWith(FieldLv, "9") + "\n" + hat + "\n" + GreavesWith(FieldLv, "8") +
                         "\n" + hatWithAC + "\n" + GreavesWith(FieldLv, "7") + "\n");
    const ItemFileMergeResult result = MergeItemFiles({{file}}, bench.items, bench.grid);
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.improved, 1);
    // Five lines give one added and one improved record. The counts are of records here, and no
    // line counts as left because each one changed something.
    EXPECT_EQ(result.left, 0);
    EXPECT_EQ(bench.Records(), (std::vector<std::string>{hatWithAC, GreavesWith(FieldLv, "7")}));
    EXPECT_EQ(bench.grid.RowCount(), 3);
    EXPECT_EQ(bench.grid.Row(1), hatWithAC);
    EXPECT_EQ(bench.grid.Row(2), GreavesWith(FieldLv, "7"));
}

TEST(ItemFileMerge, MalformedLinesAreNamedAndSkipped) {
    // Each line breaks one rule. The fourth keeps its 23 fields and only loses the spacing: "legs
    // | greaves  " is 4 + 3 + 7 + 2 = 16 characters, so the rest starts at the separator after the
    // name.
    const struct {
        std::string line, reason;
    } cases[] = {
        {"no separator at all", "1 field where a record has 23"},
        {NewItemRecord("legs", "greaves") + " | extra", "24 fields where a record has 23"},
        {NewItemRecord("legs", ""), "no name"},
        {"legs|greaves" + std::string(NewItemRecord("legs", "greaves")).substr(16),
         "it does not begin as a record does, with \"TYPE | NAME  |\""},
        {GreavesWith(FieldD2, "ten"), "d2 is not a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(MalformedRecordReason(c.line), c.reason);
    }
    // An empty reason means the line is well formed. Not every field has to be a plain whole
    // number: words after the HP and a value written "$1F" are both accepted.
    EXPECT_EQ(MalformedRecordReason(GreavesWith(FieldHP, "10 or so")), "");
    EXPECT_EQ(MalformedRecordReason(GreavesWith(FieldValue, "$1F")), "");
}

// Nothing is merged from a set of files of which one cannot be read whole.
TEST(ItemFileMerge, AFileThatCannotBeReadWholeChangesNothing) {
    TemporaryFolder folder;
    const std::string good = folder.Write("good.txt", NewItemRecord("head", "hat") + "\r\n");
    std::filesystem::create_directory(folder.File("folder"));
    // The binary text needs its sv suffix, since a plain literal would end at the first NUL, and
    // it is split after \x7f because the E would be read as another hex digit. The long line is
    // one byte over the limit and comes after two empty lines, which count in its number.
    const struct {
        std::string path, message;
    } cases[] = {
        {folder.File("missing.txt"), ": No such file or directory"},
        {folder.File("folder"), ": it is not a regular file"},
        {folder.Write("binary.txt", std::string("head | hat  |\r\n\x7f"
                                                "ELF\x02\x00\x00"sv)),
         ": line 2 holds a NUL byte; this is no item file"},
        {folder.Write("long.txt", "\r\n\r\n" + std::string(MaxRecordBytes + 1, 'x')),
         ": line 3 is longer than 1 MB; this is no item file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ImportBench bench{GreavesWith(FieldAC, "7")};
        try {
            // The good file comes first. If files were merged as they are read, its hat would
            // already be in the list when the second one is refused.
            MergeItemFiles({{good, c.path}}, bench.items, bench.grid);
            // Reached only when nothing was thrown; without it, a merge that wrongly succeeds
            // would skip the check of the message.
            ADD_FAILURE() << "no error";
        } catch (const OrvError& error) {
            EXPECT_EQ(error.what(), "Cannot merge " + c.path + c.message);
        }
        // Neither the list nor the grid may show a trace of the good file.
        EXPECT_EQ(bench.Records(), std::vector<std::string>{GreavesWith(FieldAC, "7")});
        EXPECT_EQ(bench.grid.Row(1), "");
    }
}

} // namespace
