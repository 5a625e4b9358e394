// How a block merges into a new or an existing record: extreme values for level, damage and
// armour; everything else only for a new record; the enchantment of weapons.

#include "core/store/item_record.h"
#include "tests/support/import_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// With its type and name this header finds the stored record below. It gives the wear location at
// once, so the record is known before the block's other lines come.
const std::string Greaves = "Object 'iron greaves' is an armor, with wear location:  legs";
const std::string Sword = "Object 'a long sword' is a weapon, with wear location:  wield";
// The numbers leave room on both sides, so that a case can bring a better or a worse one: level
// 15, AC 7, -AC -1, d1 3 and d2 9.
const std::string Stored = "legs | iron greaves  | 15 | 7 | -1 | 3 | 9 | 1 | 1 | 5 | | | | | | | | "
                           "| | 20 | 400 | metal | ResFire";

// The same lines are merged twice, once into Stored and once into an empty list, and one field is
// compared each time.
struct MergeCase {
    const char* what;
    std::vector<std::string> lines; // after the header line
    int field;
    std::string existing; // the field after merging into Stored
    std::string created;  // the field of a record made new
};

TEST(MergeRules, ExtremesForEveryRecordOtherNumbersOnlyForNewRecords) {
    // Level, AC, -AC, d1 and d2 change in the stored record when the block has a better value; the
    // rest fill a new record alone. Hit rolls of an armour add up, 2 and 1 giving 3. "none" leaves
    // the properties empty, and the full stop of "ResCold." is kept. Other words are collected
    // only from the moment the record is known, so those before a late wear location are lost.
    const std::vector<MergeCase> cases = {
        {"level: lowest", {"Its weight is 1, value is 2, and level is 12."}, FieldLv, "12", "12"},
        {"level: higher leaves it",
         {"Its weight is 1, value is 2, and level is 16."},
         FieldLv,
         "15",
         "16"},
        {"no weight line: stored level stays, new gets 0",
         {"Armor class is 1."},
         FieldLv,
         "15",
         "0"},
        {"AC: higher wins", {"Armor class is 9."}, FieldAC, "9", "9"},
        {"AC: lower leaves it", {"Armor class is 5."}, FieldAC, "7", "5"},
        {"-AC: lower wins", {"Affects armor class by -3."}, FieldACMod, "-3", "-3"},
        {"-AC: higher leaves it", {"Affects armor class by 2."}, FieldACMod, "-1", "2"},
        {"d1 lowest, over several lines",
         {"Damage is 2 to 8 (average 5).", "Damage is 1 to 10 (x)."},
         FieldD1,
         "1",
         "1"},
        {"d2 highest, over several lines",
         {"Damage is 2 to 8 (average 5).", "Damage is 3 to 10 (x)."},
         FieldD2,
         "10",
         "10"},
        {"HR of an armour adds up",
         {"Affects hit roll by 2.", "Affects hit roll by 1."},
         FieldHR,
         "1",
         "3"},
        {"DR of an armour", {"Affects damage roll by -2."}, FieldDR, "1", "-2"},
        {"HP text", {"Affects hp by 10."}, FieldHP, "5", "10"},
        {"weight", {"Its weight is 25, value is 2, and level is 3."}, FieldWgt, "20", "25"},
        {"value", {"Its weight is 25, value is 900, and level is 3."}, FieldValue, "400", "900"},
        {"properties", {"Special properties:  glow hum "}, FieldProperties, "metal", "glow hum"},
        {"properties none", {"Special properties:  none"}, FieldProperties, "metal", ""},
        {"other words", {"Affects resistant by cold."}, FieldOther, "ResFire", "ResCold."},
        {"words before the record is known are lost",
         {"Affects resistant by cold.", "x, with wear location:  legs"},
         FieldOther,
         "ResFire",
         ""},
    };
    for (const MergeCase& c : cases) {
        for (bool existing : {true, false}) {
            ImportBench bench;
            if (existing)
                bench.items.Add(Stored);
            // A case whose last line gives the wear location needs a header without one. The size
            // is tested first, so back() is not called on an empty list of lines.
            const bool identifiedLater =
                c.lines.size() > 1 && c.lines.back().find("wear location") != std::string::npos;
            bench.import.ImportLine(identifiedLater ? "Object 'iron greaves' is an armor."
                                                    : Greaves);
            for (const std::string& line : c.lines)
                bench.import.ImportLine(line);
            // The empty line closes the block; until then the changes are not written to the list.
            bench.import.ImportLine("");
            // One record in both runs: the block is merged into the stored greaves instead of
            // being added beside them.
            ASSERT_EQ(bench.items.Count(), 1) << c.what;
            EXPECT_EQ(GetField(bench.items.At(0), c.field), existing ? c.existing : c.created)
                << c.what << (existing ? " (existing)" : " (new)");
        }
    }
}

// Hit points, mana, the seven attributes and moves: each line into its own field, as the text it
// gives, the last line of a block winning; only a new record takes them.
TEST(MergeRules, EachBonusLineFillsItsOwnFieldOfANewRecordOnly) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"Affects hp by ", FieldHP},           {"Affects mana by ", FieldMP},
        {"Affects strength by ", FieldST},     {"Affects dexterity by ", FieldDE},
        {"Affects constitution by ", FieldCO}, {"Affects intelligence by ", FieldIN},
        {"Affects wisdom by ", FieldWI},       {"Affects luck by ", FieldLK},
        {"Affects charisma by ", FieldCH},     {"Affects moves by ", FieldMV},
    };
    const std::string header = "Object 'a bone charm' is a treasure, with wear location:  neck";
    const std::string weight = "Its weight is 2, value is 30, and level is 5.";
    // Each field holds its own index as its value, so a line written into the wrong field, or over
    // a stored one, changes the text of the record.
    std::string stored = NewItemRecord("neck", "bone charm");
    for (int field = FieldHP; field <= FieldMV; ++field)
        SetField(stored, field, std::to_string(field));
    // The same level as in the weight line below; a higher one would be lowered by the block and
    // count as a change.
    SetField(stored, FieldLv, "5");

    for (const auto& [prefix, field] : cases) {
        ImportBench created;
        // Of 5, 1 and 3 the last must stay. A highest value would give 5, a lowest 1 and a sum 9,
        // so 3 can come from no other rule.
        created.Lines({header, weight, prefix + "5.", prefix + "1.", prefix + "3.", ""});
        // The other fields of the range must stay empty, which shows that the line reached its own
        // field and no second one.
        for (int f = FieldHP; f <= FieldMV; ++f)
            EXPECT_EQ(GetField(created.Row(), f), f == field ? "3" : "") << prefix << "field " << f;

        ImportBench existing{stored};
        // 50 is above each stored number and still must not be taken, since the record is not new.
        existing.Lines({header, weight, prefix + "50.", ""});
        EXPECT_EQ(existing.import.ImportUpdateCount(), 0) << prefix;
        EXPECT_EQ(existing.items.At(0), stored) << prefix;
    }
}

// The lines after the sword's header, and the rolls and properties of the new record they make. An
// empty roll is a field left empty, not a 0.
struct WeaponCase {
    const char* what;
    std::vector<std::string> lines;
    std::string hr, dr, properties;
};

// Enchanting adds 3 to both rolls and the word "enchanted" to the properties. It happens when the
// block ends, unless the weapon is magic or enchanted by then, so it cannot be applied a second
// time.
TEST(MergeRules, NewWeaponsAreStoredEnchantedOnce) {
    // One hit roll of 2 ends as 2 + 3 = 5, and a damage roll without a line as 3. A second line
    // for the same roll adds 3 whatever its own number is: 2 then 7 and 2 then 1 both give 5, and
    // 1 then 1 gives 4. That also marks the weapon as enchanted, so the end of the block leaves a
    // damage roll without lines empty. At 2147483647 the added 3 would overflow, so the sum stops
    // there.
    const std::vector<WeaponCase> cases = {
        {"not magic, one HR line", {"Affects hit roll by 2."}, "5", "3", "enchanted"},
        {"no roll lines", {}, "3", "3", "enchanted"},
        {"magic",
         {"Special properties:  glow magic", "Affects hit roll by 2."},
         "2",
         "",
         "glow magic"},
        {"enchanted already",
         {"Special properties:  enchanted", "Affects damage roll by 1."},
         "",
         "1",
         "enchanted"},
        {"two HR lines: the line rule enchants, the commit adds nothing",
         {"Affects hit roll by 2.", "Affects hit roll by 7."},
         "5",
         "",
         "enchanted"},
        {"magic with two HR lines is still marked once",
         {"Special properties:  magic", "Affects hit roll by 2.", "Affects hit roll by 1.",
          "Affects damage roll by 1.", "Affects damage roll by 1."},
         "5",
         "4",
         "magic enchanted"},
        {"sums are held at the 32-bit limit",
         {"Affects hit roll by 2147483647.", "Affects hit roll by 1."},
         "2147483647",
         "",
         "enchanted"},
    };
    for (const WeaponCase& c : cases) {
        ImportBench bench;
        bench.import.ImportLine(Sword);
        for (const std::string& line : c.lines)
            bench.import.ImportLine(line);
        // For a weapon this line matters twice: it ends the block and sets off the enchantment
        // that the expected rolls include.
        bench.import.ImportLine("");
        const std::string record = bench.Row();
        EXPECT_EQ(GetField(record, FieldHR), c.hr) << c.what;
        EXPECT_EQ(GetField(record, FieldDR), c.dr) << c.what;
        EXPECT_EQ(GetField(record, FieldProperties), c.properties) << c.what;
    }
}

// Wielded and missile weapons alike: stored under "*", enchanted, and with nothing in Other.
TEST(MergeRules, NewWeaponRecordOfEitherKindIsWhole) {
    // The two headers differ in type word and wear location, and both must lead to the same kind
    // of record.
    const std::vector<std::pair<std::string, std::string>> headers = {
        {"sling", "Object 'a sling' is a missileweapon, with wear location:  missile"},
        {"club", "Object 'a club' is a weapon, with wear location:  wield"},
    };
    for (const auto& [name, header] : headers) {
        ImportBench bench;
        // The hit roll becomes 1 + 3 = 4 and the damage roll, which has no line, 3; "glow" does
        // not stop the enchantment as "magic" would.
        bench.Lines({header, "Special properties:  glow",
                     "Its weight is 4, value is 120, and level is 6.",
                     "Damage is 1 to 6 (average 3).", "Affects hit roll by 1.", ""});
        ASSERT_EQ(bench.import.ImportUpdateCount(), 1) << name;
        // Begins with every field empty, so a field not set below is checked to be empty as well,
        // Other among them.
        std::vector<std::string> expected(ItemFieldCount);
        expected[FieldType] = "*";
        expected[FieldName] = name;
        expected[FieldLv] = "6";
        expected[FieldD1] = "1";
        expected[FieldD2] = "6";
        expected[FieldHR] = "4";
        expected[FieldDR] = "3";
        expected[FieldWgt] = "4";
        expected[FieldValue] = "120";
        expected[FieldProperties] = "glow enchanted";
        const std::string record = bench.Row();
        std::vector<std::string> fields;
        for (int field = 0; field < ItemFieldCount; ++field)
            fields.push_back(GetField(record, field));
        EXPECT_EQ(fields, expected) << record;
        // Fields are divided by separators, so there is one fewer of them than fields. A stray one
        // inside a field would shift the fields after it.
        EXPECT_EQ(std::count(record.begin(), record.end(), '|'), ItemFieldCount - 1) << record;
        // What the grid shows and what the list stores must be the same text.
        EXPECT_EQ(bench.Records(), std::vector<std::string>{record});
    }
}

TEST(MergeRules, ExistingWeaponKeepsItsRollsAndProperties) {
    // The block offers nothing better: its d1 of 3 is above the stored 2, its d2 equals the 8, and
    // it has no weight line that could lower the level of 10.
    ImportBench bench{"* | long sword  | 10 | | | 2 | 8 | 5 | 4 | | | | | | | | | | | 12 | 1500 | "
                      "glow enchanted | SvSp-2"};
    // Two hit roll lines would enchant a new weapon; here they must leave both the rolls and the
    // properties alone.
    bench.Lines(
        {Sword, "Affects hit roll by 9.", "Affects hit roll by 9.", "Damage is 3 to 8 (x).", ""});
    EXPECT_EQ(bench.import.ImportUpdateCount(), 0);
    EXPECT_EQ(bench.items.At(0), "* | long sword  | 10 | | | 2 | 8 | 5 | 4 | | | | | | | | | | | "
                                 "12 | 1500 | glow enchanted | SvSp-2");
}

TEST(MergeRules, BlocksDoNotLendEachOtherPropertiesWeightOrLevel) {
    ImportBench bench{Stored};
    // The cloak's level of 1 is below the greaves' 15, so a level kept from one block to the next
    // would be taken as the better one. The hood's block is a bare header, so the cloak's weight,
    // value or "glow" would show in its new record.
    bench.Lines({"Object 'a cloak' is an armor, with wear location:  about",
                 "Special properties:  glow", "Its weight is 9, value is 99, and level is 1.", "",
                 Greaves, "Armor class is 8.", "",
                 "Object 'a hood' is an armor, with wear location:  head", ""});
    // Rows follow the order in which the blocks were read: cloak, greaves, hood. In the list the
    // hood comes before the greaves.
    EXPECT_EQ(GetField(bench.Row(2), FieldLv), "15");
    EXPECT_EQ(GetField(bench.Row(2), FieldAC), "8");
    const std::string hood = bench.Row(3);
    EXPECT_EQ(GetField(hood, FieldName), "hood");
    // Without a weight line a new record gets 0 in these three number fields, not an empty text.
    EXPECT_EQ(GetField(hood, FieldLv), "0");
    EXPECT_EQ(GetField(hood, FieldWgt), "0");
    EXPECT_EQ(GetField(hood, FieldValue), "0");
    EXPECT_EQ(GetField(hood, FieldProperties), "");
}

TEST(MergeRules, ChangedRecordsAreCountedAndShownUnchangedOnesOnlyReplaced) {
    ImportBench bench{Stored};
    // Of the four blocks two count: the first hat, which is new, and the last, which brings an
    // armour class. The greaves' AC of 2 is below the stored 7, and the second hat brings nothing.
    bench.Lines({Greaves, "Armor class is 2.", "", // nothing better
                 "Object 'a hat' is an armor, with wear location:  head", "",
                 "Object 'a hat' is an armor, with wear location:  head", "", // found, unchanged
                 "Object 'a hat' is an armor, with wear location:  head", "Armor class is 1.", ""});
    EXPECT_EQ(bench.import.ImportUpdateCount(), 2);
    // Each change gets its own row, so the hat stands in row 1 as added and in row 2 with its
    // armour class, while the list holds it once.
    EXPECT_EQ(GetField(bench.Row(1), FieldName), "hat");
    EXPECT_EQ(GetField(bench.Row(2), FieldAC), "1");
    EXPECT_EQ(bench.items.Count(), 2);
    // The greaves have moved from position 0 to 1, as the hat sorts before them, and their text is
    // as it was.
    EXPECT_EQ(bench.items.At(1), Stored);
}

TEST(MergeRules, GridGrowsFiftyRowsAtATime) {
    ImportBench bench;
    // The number in each name makes sixty different records; equal names would be found again and
    // take up no further rows.
    for (int i = 0; i < 60; ++i)
        bench.Lines(
            {"Object 'ring " + std::to_string(i) + "' is a treasure, with wear location:  finger",
             ""});
    EXPECT_EQ(bench.import.ImportUpdateCount(), 60);
    // 102 is 2 rows and two steps of fifty. After one step there would be 52, too few for records
    // that stand in rows 1 to 60.
    EXPECT_EQ(bench.grid.RowCount(), 102);
    EXPECT_EQ(GetField(bench.grid.Row(60), FieldName), "ring 59");
}

} // namespace
