// The line steps of the log reader: prompts, auction lines, header lines, block ends and the
// identification of a block's record.

#include "core/store/item_record.h"
#include "tests/support/import_test_support.h"

#include <gtest/gtest.h>

namespace {

// Lines fed to the import one by one, and the type and name of the record they must lead to. An
// empty type also means that the item list must stay empty.
struct BlockCase {
    const char* what;
    std::vector<std::string> lines;
    std::string type; // field 0 of the record written, empty when none is written
    std::string name;
};

// Most cases end with an empty line, since that is what closes a block and writes its record.
// Where no record is expected, that line shows that there was no open block, or none with a known
// wear location, left to write.
TEST(LineSteps, HeaderAuctionAndPromptLinesDecideTheRecordsTypeAndName) {
    // A name is trimmed, loses one leading article and is trimmed again: "  a  rune " becomes
    // "rune", while "THE an ember" keeps its "an". A prompt is cut off up to its closing bracket,
    // so "<20hp 5m>" alone is an empty line and ends the block, but "<20hp> Object" keeps a space
    // in front and is no header. A line of spaces is not empty, so that block is still open when
    // the lines run out. After an auction line the name comes from that line, not from the header:
    // "the Jade Idol" gives "Jade Idol", not "idol jade".
    const std::vector<BlockCase> cases = {
        {"wear location gives the type",
         {"Object 'a silver ring' is a jewelry, with wear location:  finger", ""},
         "finger",
         "silver ring"},
        {"wield is stored as *",
         {"Object 'a club' is a weapon, with wear location:  wield", ""},
         "*",
         "club"},
        {"missile is stored as *",
         {"Object 'a sling' is a missileweapon, with wear location:  missile", ""},
         "*",
         "sling"},
        {"the eight types keep their type word whatever the wear location",
         {"Object 'a torch' is a light, with wear location:  hold", ""},
         "light",
         "torch"},
        {"a preset type is known without a wear-location line",
         {"Object 'a pill' is a pill.", ""},
         "pill",
         "pill"},
        {"article removed once, ignoring case",
         {"Object 'THE an ember' is a light.", ""},
         "light",
         "an ember"},
        {"names are trimmed", {"Object '  a  rune ' is a scroll.", ""}, "scroll", "rune"},
        {"prompt prefix removed",
         {"<20hp 5m>Object 'a rose' is a treasure, with wear location:  hold", "<20hp 5m>"},
         "hold",
         "rose"},
        {"prompt followed by a space hides the header",
         {"<20hp> Object 'a rose' is a treasure, with wear location:  hold", ""},
         "",
         ""},
        {"a line of spaces does not end the block",
         {"Object 'a rose' is a treasure, with wear location:  hold", "   ",
          "Its weight is 1, value is 2, and level is 3."},
         "",
         ""},
        {"no wear-location line: dropped",
         {"Object 'a cape' is an armor.", "Armor class is 3.", ""},
         "",
         ""},
        {"a second header drops the open block",
         {"Object 'a cape' is an armor, with wear location:  about",
          "Object 'a hat' is an armor, with wear location:  head", ""},
         "head",
         "hat"},
        {"an auction line drops the open block",
         {"Object 'a cape' is an armor, with wear location:  about", "Auction: someone bids.", ""},
         "",
         ""},
        {"key, food and drinkcon are never imported",
         {"Object 'a flask' is a drinkcon.", "Its weight is 1, value is 2, and level is 3.", ""},
         "",
         ""},
        {"lines after an ignored type are ignored until the next header",
         {"Object 'a key' is a key.", "x, with wear location:  hold", ""},
         "",
         ""},
        {"auction names the auctioned header",
         {"Auction: A new item is being auctioned: the Jade Idol at 500 coins.",
          "Object 'idol jade' is a treasure, special properties:  magic",
          "x, with wear location:  hold", ""},
         "hold",
         "Jade Idol"},
        {"gold received names the item",
         {"Auction: 500 gold has been received on a jade idol.",
          "Object 'idol', special properties:  none", "x, with wear location:  hold", ""},
         "hold",
         "jade idol"},
        {"going names the item",
         {"Auction: a jade idol: going twice (500 gold).",
          "Object 'idol', special properties:  none", "x, with wear location:  hold", ""},
         "hold",
         "jade idol"},
        {"without an auction line the auctioned header starts no block",
         {"Object 'idol' is a treasure, special properties:  none", "x, with wear location:  hold",
          ""},
         "",
         ""},
        {"take then a word: the word is the wear location",
         {"Object 'boots' is an armor, with wear location:  take   feet", ""},
         "feet",
         "boots"},
        {"take wield is a weapon",
         {"Object 'a spear' is a weapon, with wear location:  take wield", ""},
         "*",
         "spear"},
        {"a lone take stays",
         {"Object 'a gem' is a treasure, with wear location:  take  ", ""},
         "take",
         "gem"},
    };
    for (const BlockCase& c : cases) {
        // A new bench for each case, because a block left open or a name kept from an auction line
        // would reach into the next case.
        ImportBench bench;
        for (const std::string& line : c.lines)
            bench.import.ImportLine(line);
        // Where nothing was written the row is empty, and its fields read as empty strings, which
        // is what such cases expect.
        const std::string record = bench.Row();
        EXPECT_EQ(GetField(record, FieldType), c.type) << c.what;
        EXPECT_EQ(GetField(record, FieldName), c.name) << c.what;
        // The count catches what the row cannot show, such as a second record made from a block
        // that should have been dropped.
        EXPECT_EQ(bench.items.Count(), c.type.empty() ? 0 : 1) << c.what;
    }
}

// Held items of these eight types are stored under their type word, with nothing in Other; a
// held item of any other type is stored under "hold".
TEST(LineSteps, EightTypesKeepTheirTypeWordWhenHeld) {
    // Treasure is the counterexample: it is not among the eight, so it is stored by its wear
    // location.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"light", "light"},   {"container", "container"}, {"potion", "potion"},
        {"scroll", "scroll"}, {"pill", "pill"},           {"staff", "staff"},
        {"wand", "wand"},     {"salve", "salve"},         {"treasure", "hold"},
    };
    for (const auto& [typeWord, type] : cases) {
        ImportBench bench;
        bench.Lines({"Object 'a thing' is a " + typeWord + ", with wear location:  hold", ""});
        // Ends the test at once when there is no record, as the fields read below would then say
        // nothing.
        ASSERT_EQ(bench.items.Count(), 1) << typeWord;
        EXPECT_EQ(GetField(bench.Row(), FieldType), type) << typeWord;
        EXPECT_EQ(GetField(bench.Row(), FieldName), "thing") << typeWord;
        // The type word goes to Other just where the type field does not hold it already: a held
        // treasure is stored as "hold" with "treasure" in Other, a held wand as "wand" with Other
        // empty.
        EXPECT_EQ(GetField(bench.Row(), FieldOther), type == "hold" ? typeWord : "") << typeWord;
    }
}

TEST(LineSteps, TypeWordStartsOtherUnlessItIsTheTypeArmorOrAWeapon) {
    ImportBench bench;
    // Three blocks in one import, each closed by its empty line; their new records stand in rows 1
    // to 3 in the order they were read. The ring's type is "finger", so its word "treasure" would
    // be lost without Other. The torch has its word as type, and for the cap the word armor is
    // left out.
    bench.Lines({"Object 'a bone ring' is a treasure, with wear location:  finger", "",
                 "Object 'a torch' is a light.", "",
                 "Object 'a cap' is an armor, with wear location:  head", ""});
    EXPECT_EQ(GetField(bench.Row(1), FieldOther), "treasure");
    EXPECT_EQ(GetField(bench.Row(2), FieldOther), "");
    EXPECT_EQ(GetField(bench.Row(3), FieldOther), "");
}

TEST(LineSteps, HeaderWithNothingAfterItsNameOpensAndEndsNothing) {
    ImportBench bench;
    // The header breaks off before any type word. Neither the weight line nor the empty line after
    // it may then make a record called "thing".
    bench.Lines({"Object 'a thing' is ", "Its weight is 1, value is 2, and level is 3.", ""});
    EXPECT_EQ(bench.items.Count(), 0);
}

TEST(LineSteps, BlockStateDoesNotCarryOverBetweenFiles) {
    TemporaryFolder folder;
    ImportBench bench;
    // This log ends right after a complete header, with no empty line, so its block is still open
    // at the end of the file.
    bench.import.ImportLog(
        folder.Write("1.log", "Object 'a rose' is a treasure, with wear location:  hold\n"));
    // The single empty line would close the rose's block and write its record if the open block
    // outlived the first file.
    bench.import.ImportLog(folder.Write("2.log", "\n"));
    EXPECT_EQ(bench.items.Count(), 0);
}

} // namespace
