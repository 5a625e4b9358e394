/*
 * Checks the one-line description that ItemSummary makes of a record, and AppendStat, which adds a
 * single labelled number to a text. The records are built by setting fields by number, so the
 * cases name only the fields that matter to them.
 */
#include "core/store/item_record.h"
#include "core/store/item_summary.h"

#include <gtest/gtest.h>

namespace {

// Fields not given stay as NewItemRecord leaves them. The default type "*" appears as "weapon" in
// the summaries.
std::string Record(std::initializer_list<std::pair<int, const char*>> fields,
                   const char* type = "*", const char* name = "a long sword") {
    std::string record = NewItemRecord(type, name);
    for (auto [field, value] : fields)
        SetField(record, field, value);
    return record;
}

// A positive HR gets a plus, while the -2 brings its own sign. The two damage fields join into
// 2-8.
TEST(ItemSummary, WorkedExample) {
    const std::string record = Record({{FieldLv, "10"},
                                       {FieldD1, "2"},
                                       {FieldD2, "8"},
                                       {FieldHR, "1"},
                                       {FieldDR, "-2"},
                                       {FieldWgt, "12"},
                                       {FieldValue, "500"},
                                       {FieldProperties, "magic glow"}});
    EXPECT_EQ(ItemSummary(record),
              "a long sword (weapon) : magic glow Lv=10 DAM=2-8 HR+1 DR-2 wgt=12 $=500 ");
}

// The parts come in a fixed order: AC precedes its modifier even though the modifier was set
// first. The second damage number has a bare dash as its label, so alone it gives "-8" without
// DAM. An "x" for HP is no number and is left out. The space at the end stands before the Other
// text, as the last case shows, and remains when that is empty.
TEST(ItemSummary, LabelsSignsAndEmptyParts) {
    struct Case {
        std::string record;
        const char* expected;
    };
    const Case cases[] = {
        {Record({}, "light", "a torch"), "a torch (light) :  "},
        {Record({{FieldLv, "3"}}, "finger", "a ring"), "a ring (finger) :  Lv=3 "},
        {Record({{FieldACMod, "-10"}, {FieldAC, "7"}}), "a long sword (weapon) :  AC=7 AC-10 "},
        {Record({{FieldACMod, "5"}}), "a long sword (weapon) :  AC+5 "},
        {Record({{FieldLv, "-1"}, {FieldWgt, "-2"}, {FieldValue, "-3"}}),
         "a long sword (weapon) :  Lv=-1 wgt=-2 $=-3 "},
        {Record({{FieldD2, "8"}}), "a long sword (weapon) : -8 "},
        {Record({{FieldD1, "4"}}), "a long sword (weapon) :  DAM=4 "},
        {Record({{FieldST, "1"},
                 {FieldDE, "2"},
                 {FieldCO, "3"},
                 {FieldIN, "-1"},
                 {FieldWI, "4"},
                 {FieldLK, "5"},
                 {FieldCH, "6"},
                 {FieldMV, "10"},
                 {FieldHP, "x"},
                 {FieldMP, "7"}}),
         "a long sword (weapon) :  MP+7 STR+1 DEX+2 CON+3 INT-1 WIS+4 LCK+5 CHA+6 mv+10 "},
        {Record({{FieldOther, "casts fireball"}, {FieldProperties, "hum"}}),
         "a long sword (weapon) : hum casts fireball"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemSummary(c.record), c.expected) << c.record;
}

// The last argument goes before positive numbers only: 3 gives "L+3" or, with an empty sign, "N3",
// and -2 gives "M-2". A zero, a text that is no number and a field past the end of the record add
// nothing and return 0.
TEST(AppendStat, AppendsOnlyNonZeroNumbersAndReturnsTheValue) {
    const std::string record = "a | b | 3 | -2 | 0 | junk";
    std::string text = "x";
    EXPECT_EQ(AppendStat(record, text, 2, " L", "+"), 3);
    EXPECT_EQ(AppendStat(record, text, 3, " M", "+"), -2);
    EXPECT_EQ(AppendStat(record, text, 2, " N", ""), 3);
    EXPECT_EQ(AppendStat(record, text, 4, " Z", "+"), 0);
    EXPECT_EQ(AppendStat(record, text, 5, " J", "+"), 0);
    EXPECT_EQ(AppendStat(record, text, 9, " P", "+"), 0);
    EXPECT_EQ(text, "x L+3 M-2 N3");
}

} // namespace
