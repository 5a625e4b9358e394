/*
 * Checks how numbers and fields are read from and written to item records, texts whose 23 fields
 * are parted by '|'. Changed records are read back field by field, and compared as raw text where
 * the spacing around separators matters. GetFieldView serves as the reference for the two faster
 * ways to reach fields, SplitRecordFields and RecordFieldFinder, which must give the same trimmed
 * text on thousands of random records.
 */
#include "core/base/text.h"
#include "core/store/item_record.h"
#include "core/store/record_field_finder.h"
#include "core/store/record_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

int Separators(const std::string& record) {
    return static_cast<int>(std::count(record.begin(), record.end(), '|'));
}

TEST(ParseInteger, AcceptsDecimalAndHexadecimalInTheSigned32BitRange) {
    struct Case {
        const char* text;
        std::optional<int32_t> expected;
    };
    // A $, x or 0x after the optional sign marks hexadecimal, so -$10 is -16. $80000000 is
    // 2147483648, one past the largest value, and is refused instead of wrapping round to a
    // negative number.
    const Case cases[] = {
        {"12", 12},
        {"-3", -3},
        {"+7", 7},
        {"007", 7},
        {"$1F", 31},
        {"x10", 16},
        {"0x10", 16},
        {"0XfF", 255},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", {}},
        {"-2147483649", {}},
        {"$80000000", {}},
        {"", {}},
        {"-", {}},
        {"$", {}},
        {"0x", {}},
        {"12a", {}},
        {" 12", {}},
        {"1.5", {}},
        {"abc", {}},
        {"1 2", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseInteger(c.text), c.expected) << "text: '" << c.text << "'";
        // IntegerOrZero gives 0 for each text that ParseInteger refuses, so its result alone does
        // not tell "abc" from a real zero.
        EXPECT_EQ(IntegerOrZero(c.text), c.expected.value_or(0)) << "text: '" << c.text << "'";
    }
}

TEST(Text, TrimsControlCharactersAndLowerCasesOnlyAToZ) {
    EXPECT_EQ(Trim("\t \x01 a b \r\n"), "a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(LowerCaseAZ("AbZ\xC4\xD6"), "abz\xC4\xD6");
}

TEST(GetField, ReadsTrimmedFieldsAndEmptyPastTheEnd) {
    const std::string record = NewItemRecord("*", "a long sword");
    EXPECT_EQ(Separators(record), 22);
    EXPECT_EQ(GetField(record, 0), "*");
    EXPECT_EQ(GetField(record, 1), "a long sword");
    for (int n = 2; n <= 22; ++n)
        EXPECT_EQ(GetField(record, n), "") << n;
    EXPECT_EQ(GetField(record, 30), "");

    EXPECT_EQ(GetField("  just one line  ", 0), "just one line");
    EXPECT_EQ(GetField("  just one line  ", 1), "");
}

TEST(GetIntField, ReadsNumbersAndZeroForAnythingElse) {
    const std::string record = "x | y |  12  | -3 | abc |  | $10";
    EXPECT_EQ(GetIntField(record, 2), 12);
    EXPECT_EQ(GetIntField(record, 3), -3);
    EXPECT_EQ(GetIntField(record, 4), 0);
    EXPECT_EQ(GetIntField(record, 5), 0);
    EXPECT_EQ(GetIntField(record, 6), 16);
    EXPECT_EQ(GetIntField(record, 9), 0);
}

TEST(SetField, KeepsTheRecordFormAroundTheNewValue) {
    std::string record = NewItemRecord("*", "a sword");
    SetField(record, 1, "a new sword");
    // After a new name the record must begin just as a key made from that type and name does.
    EXPECT_TRUE(record.starts_with(ItemKey("*", "a new sword"))) << record;

    SetField(record, 0, "light");
    EXPECT_TRUE(record.starts_with("light | a new sword  |")) << record;

    SetField(record, 5, "");
    EXPECT_EQ(GetField(record, 5), "");
    EXPECT_NE(record.find("|  |"), std::string::npos) << record;

    SetField(record, 7, "4");
    EXPECT_NE(record.find("| 4 |"), std::string::npos) << record;

    // Field 22 is the last and has no separator after it, so setting and emptying it changes the
    // very end of the text.
    SetField(record, 22, "casts fireball");
    EXPECT_TRUE(record.ends_with("| casts fireball")) << record;
    SetField(record, 22, "");
    EXPECT_TRUE(record.ends_with("|")) << record;

    // No change may add or drop a separator, or the fields behind it would shift to other numbers.
    EXPECT_EQ(Separators(record), 22);
    EXPECT_EQ(GetField(record, 1), "a new sword");
    EXPECT_EQ(GetIntField(record, 7), 4);
}

TEST(SetField, PadsAShortRecordWithoutLosingItsText) {
    std::string record = "ring | a ring  | 5";
    // The record has only fields 0 to 2, so separators must be added up to field 6 before the
    // value has a place.
    SetField(record, 6, "9");
    EXPECT_EQ(GetField(record, 0), "ring");
    EXPECT_EQ(GetField(record, 1), "a ring");
    EXPECT_EQ(GetIntField(record, 2), 5);
    EXPECT_EQ(GetIntField(record, 6), 9);

    std::string bare = "no separators here";
    SetField(bare, 2, "x");
    EXPECT_EQ(GetField(bare, 0), "no separators here");
    EXPECT_EQ(GetField(bare, 2), "x");
}

TEST(SetField, TakesAValueReadFromTheSameRecord) {
    std::string record = NewItemRecord("*", "a sword");
    SetField(record, 22, "a long text that the record keeps in its last field");
    const std::string expected = GetField(record, 22);
    // The value is a view into the very record that is changed, so SetField must not read it after
    // moving or overwriting that text. Filling the empty field 6 shifts the last field, where the
    // view points.
    SetField(record, 6, GetFieldView(record, 22));
    EXPECT_EQ(GetField(record, 6), expected);
    EXPECT_EQ(GetField(record, 22), expected);
    SetField(record, 0, GetFieldView(record, 1));
    EXPECT_TRUE(record.starts_with("a sword | a sword  |")) << record;
}

TEST(SplitRecordFields, AgreesWithGetFieldOnRandomRecords) {
    std::mt19937 random(23);
    // Three of the seven characters are separators, which gives many empty fields and often more
    // separators than a full record has.
    const std::string alphabet = "||| ab\t";
    // The views are reused from round to round, so a short record must also clear the fields that
    // a longer one filled before.
    RecordFieldViews fields;
    for (int round = 0; round < 5000; ++round) {
        std::string record(std::uniform_int_distribution<size_t>(0, 120)(random), ' ');
        for (char& c : record)
            c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
        SplitRecordFields(record, fields);
        for (int n = 0; n < ItemFieldCount; ++n)
            ASSERT_EQ(TrimView(fields[n]), GetFieldView(record, n)) << "'" << record << "' " << n;
    }
}

// Records from empty to longer than the finder's masks, with fields asked for in any order.
TEST(RecordFieldFinder, AgreesWithGetField) {
    std::mt19937 random(29);
    const std::string alphabet = "||| ab\t";
    for (int round = 0; round < 5000; ++round) {
        const size_t length = round % 10 == 0
                                  ? std::uniform_int_distribution<size_t>(400, 1200)(random)
                                  : std::uniform_int_distribution<size_t>(0, 200)(random);
        std::string record(length, ' ');
        for (char& c : record)
            c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
        // Separators remain only in the first quarter, so more of the numbers asked for lie past
        // the last field.
        if (round % 3 == 0)
            std::replace(record.begin() + static_cast<std::ptrdiff_t>(record.size() / 4),
                         record.end(), '|', 'a');
        if (round % 7 == 0) // separators only past the masks
            record.insert(0, 600, 'b');
        RecordFieldFinder fields(record);
        for (int i = 0; i < ItemFieldCount; ++i) {
            // Numbers drawn at random repeat and go backwards, so an answer may not depend on
            // which fields were asked for before.
            const int n = std::uniform_int_distribution<int>(0, ItemFieldCount - 1)(random);
            ASSERT_EQ(TrimView(fields[n]), GetFieldView(record, n)) << "'" << record << "' " << n;
        }
    }
}

TEST(CutAtPeriod, CutsBeforeTheFirstPeriod) {
    // The first period counts, so "1.2.3" becomes "1" and ".5" becomes empty, while a text without
    // a period stays whole.
    for (auto [text, expected] :
         {std::pair{"12.", "12"}, {"12", "12"}, {".5", ""}, {"1.2.3", "1"}}) {
        std::string value = text;
        CutAtPeriod(value);
        EXPECT_EQ(value, expected) << text;
    }
}

} // namespace
