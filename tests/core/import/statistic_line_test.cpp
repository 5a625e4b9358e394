// The words that statistic lines append for the Other field of a new record.

#include "core/base/orv_error.h"
#include "core/import/statistic_line.h"
#include "core/store/item_record.h"

#include <gtest/gtest.h>

namespace {

// Feeds single log lines to ReadStatisticLine and checks what each leaves in an open block: words
// in OtherWords, numbers in the block's own members, bonus fields in WorkRecord, or an OrvError
// with the offending text. Blocks start from a new ring record with no words yet. Since a block
// gathers the result of every line read into it, the table tests make a fresh one per line, while
// the weight and bonus tests reuse one to show that a later line overrides an earlier one.
LogBlock NewRecordBlock() {
    LogBlock block;
    block.BlockOpen = true;
    block.RecordIndex = NewRecordIndex;
    block.WorkRecord = NewItemRecord("finger", "ring");
    return block;
}

struct WordsCase {
    // The expected words include the space that ends each word; an empty string means the line
    // appends nothing.
    std::string line;
    std::string words;
};

TEST(StatisticLine, AppendsTheWordFormsOfEachLine) {
    // Irregular lines pin exact cuts. "abcdefgh ij" gives "ResAbcdef ResIj ": each word is cut to
    // six letters, capitalized and prefixed. The double space in "poison  sleep" yields a bare
    // "Imm ". Without " by ", "breath" gives "Br" and then, as its number, the text from its
    // fourth letter, "ath".
    const std::vector<WordsCase> cases = {
        {"Affects save vs spell by -2.", "SvSp-2 "},
        {"Affects save vs paralysis by 3.", "SvPa+3 "},
        {"Affects save vs breath", "SvBr+ath "},
        {"Affects save vs ", "Sv+ "},
        {"Affects affected_by by detect_invis sanctuary.", "detect_invis sanctuary. "},
        {"Affects resistant by abcdefgh ij", "ResAbcdef ResIj "},
        {"Affects susceptible by fire.", "SusFire. "},
        {"Affects immune by poison  sleep", "ImmPoison Imm ImmSleep "},
        {"Affects immune by ", ""},
        {"Affects level by 2.", "Lv+2 "},
        {"Affects experience by -50.", "XP-50 "},
        {"Affects spell power by 4.", "Spell power+4 "},
        {"Affects by 4.", "+4 "},
        {"Affects blindness.", "Aff: blindness "},
        {"Affects the wearer, it appears to be of a huge capacity.",
         "Aff: the wearer, it appears to be of a huge capacity "},
        {"Casts spell 'fireball'.", "casts_fireball "},
        {"Casts spell 'cure light'", "casts_cure_light "},
        {"Casts spell ", "casts_ "},
        {"Level 10 spells of: 'ab cd' 'ef'.", "level_10 ab_cd ef "},
        {"Level 10 spells of: nothing quoted.", "level_10 nothing quoted "},
        {"Level 10 of nothing.", ""},
        {"Has 3(some other text) of level 10 'ab cd'.", "level_10 ab_cd (3) "},
        {"Has 5 charges of level 12 'magic missile'.", "level_12 magic_missile () "},
        {"Has a small capacity, it appears to be.", ""},
        {"It appears to be of a small capacity.", "small "},
        {"It appears to hold a very large capacity of water.", "very_large "},
        {"It appears to be big.", " "},
        {"Nothing to see here.", ""},
    };
    for (const WordsCase& c : cases) {
        LogBlock block = NewRecordBlock();
        ReadStatisticLine(c.line, block);
        EXPECT_EQ(block.OtherWords, c.words) << c.line;
        // The words wait in the block; reading the line must not write them into the record.
        EXPECT_EQ(block.WorkRecord, NewItemRecord("finger", "ring")) << c.line;
    }
}

TEST(StatisticLine, WeightLineSkipsItsWordsByLengthAndSetsTheBlockNumbers) {
    LogBlock block = NewRecordBlock();
    ReadStatisticLine("Its weight is 12, value is 1500, and level is 10.", block);
    EXPECT_EQ(block.BlockWeight, 12);
    EXPECT_EQ(block.BlockValue, 1500);
    EXPECT_EQ(block.BlockLevel, 10);
    EXPECT_TRUE(block.HasWeightLine);
    // Letter case after the opening words does not matter, hex and signed numbers convert (0x10 is
    // 16), and the second line replaces all three numbers.
    ReadStatisticLine("Its weight is -1, VALUE IS 0x10, AND LEVEL IS +3", block);
    EXPECT_EQ(block.BlockWeight, -1);
    EXPECT_EQ(block.BlockValue, 16);
    EXPECT_EQ(block.BlockLevel, 3);
}

TEST(StatisticLine, TextBonusesStoreTheCutRestAsTextAndTheLastWins) {
    LogBlock block = NewRecordBlock();
    ReadStatisticLine("Affects hp by 10.", block);
    ReadStatisticLine("Affects mana by lots of it", block);
    ReadStatisticLine("Affects moves by 5.", block);
    // The text ends at the period, so "20. More" stores "20" and replaces the earlier "10".
    ReadStatisticLine("Affects hp by 20. More", block);
    EXPECT_EQ(GetField(block.WorkRecord, FieldHP), "20");
    EXPECT_EQ(GetField(block.WorkRecord, FieldMP), "lots of it");
    EXPECT_EQ(GetField(block.WorkRecord, FieldMV), "5");
}

TEST(StatisticLine, NumbersThatDoNotConvertEndTheImportWithTheirText) {
    // A missing delimiter leaves an empty number: no comma after 12, or no parenthesis after "2 to
    // 8.". With the parenthesis, the period stays in "8.". A number beyond int is refused, not
    // wrapped.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Its weight is 12 value is 1500 and level is 10.", "'' is not a valid integer value"},
        {"Its weight is 12, value is 1500, and level is ten.",
         "'ten' is not a valid integer value"},
        {"Damage is 2 to 8.", "'' is not a valid integer value"},
        {"Damage is 2 to 8. (average 5)", "'8.' is not a valid integer value"},
        {"Armor class is .", "'' is not a valid integer value"},
        {"Affects armor class by 99999999999.", "'99999999999' is not a valid integer value"},
        {"Affects hit roll by two.", "'two' is not a valid integer value"},
    };
    for (const auto& [line, message] : cases) {
        LogBlock block = NewRecordBlock();
        // Numbers are read before the record is known as well.
        block.RecordIndex = UnidentifiedRecord;
        try {
            ReadStatisticLine(line, block);
            // Without this, a line that converts without an error would pass unnoticed.
            ADD_FAILURE() << line << " was read";
        } catch (const OrvError& error) {
            EXPECT_EQ(error.what(), message) << line;
        }
    }
}

} // namespace
