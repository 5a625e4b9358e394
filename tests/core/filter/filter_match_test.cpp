/*
 * Each test builds an item record as text, hands a set of criteria to a FilterMatcher and compares
 * what Matches answers with the expected verdict. The single rules are rows of a table that a
 * parameterised test runs one by one, with pairs of rows on either side of a limit. Loops over
 * minimums, classes and alignments then check that a choice reacts to its own field or flag and to
 * no other. The keyword functions that the helpers rely on are checked directly as well. Last,
 * random property texts are matched and compared with a plain substring search.
 */
#include "core/filter/filter_match.h"

#include "core/filter/filter_choices.h"
#include "tests/support/filter_test_items.h"
#include "tests/support/test_case_name.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// One row of the rule table. The label does double duty: it becomes part of the test's name and
// opens the failure message, so it has to differ from row to row.
struct MatchCase {
    const char* what;
    FilterCriteria criteria;
    std::string record;
    bool shown;
};

// Goes through ClassKeywordOf, as a choice is a position in the class list and the matcher wants a
// keyword: choice 7 becomes "warrior", choice 0 becomes "~". All other criteria keep their
// defaults, so a refusal comes from the class or from a rule that holds without any choice.
FilterCriteria ForClass(int classChoice) {
    FilterCriteria criteria;
    criteria.ClassKeyword = ClassKeywordOf(classChoice);
    return criteria;
}

// The alignment counterpart: the class keyword keeps its default, so class flags such as
// "anti-mage" must not matter to these criteria.
FilterCriteria ForAlign(int alignChoice) {
    FilterCriteria criteria;
    criteria.AlignKeyword = AlignKeywordOf(alignChoice);
    return criteria;
}

// Positions in ClassChoices, where 0 is "(any)". EveryClassIsRefusedOnlyItsOwnAntiFlag compares
// the list with the same order, so a reordered list fails there instead of quietly testing another
// class here.
constexpr int Mage = 1, Cleric = 2, Thief = 3, Warrior = 4, Ranger = 7, Augurer = 8;

// The type "*" is what brings the weapon limits into play. The weight is passed as text, since a
// record holds text.
std::string Weapon(std::string_view weight) {
    return TestItem("*", "a sword", {{FieldWgt, weight}});
}
// Worn on the body and so not held to the weapon limits: 450 is shown when no class is chosen,
// while a weapon of 61 is not.
std::string Armour(std::string_view weight) {
    return TestItem("body", "a breastplate", {{FieldWgt, weight}});
}
// A ring without a weight, so neither weight rule can refuse it and the verdict hangs on the
// property text alone.
std::string Flagged(std::string_view properties) {
    return TestItem("finger", "a ring", {{FieldProperties, properties}});
}

// The static local is built once, on the first call, and the reference stays good for the rest of
// the run. Designated initialisers must name the members in the order FilterCriteria declares
// them, so .ClassKeyword comes before .ItemType in a new row too.
const std::vector<MatchCase>& MatchCases() {
    // Limits are tested from both sides: a Mage gets armour of 399 but not 400, a Thief a weapon
    // of 35 but not 36, and no class one of 60 but not 61. A missing number counts differently by
    // rule: without a level an item passes a maximum, without HP it fails a minimum. The odd
    // characters guard the lower-casing, which adds 32 to A to Z only: "@" (64) would otherwise
    // become "`" (96), "[" (91) would become "{" (123), and byte C9 would become E9.
    static const std::vector<MatchCase> cases = {
        // Class and alignment restriction.
        {"no class ignores anti-warrior", {}, Flagged("anti-warrior"), true},
        {"Ranger is refused anti-warrior", ForClass(Ranger), Flagged("glow anti-warrior"), false},
        {"Paladin is refused anti-warrior", ForClass(PaladinChoice), Flagged("anti-warrior"),
         false},
        {"Augurer is refused anti-mage", ForClass(Augurer), Flagged("anti-mage"), false},
        {"Nephandi is refused anti-mage", ForClass(NephandiChoice), Flagged("anti-mage"), false},
        {"Thief ignores anti-mage", ForClass(Thief), Flagged("anti-mage anti-good"), true},
        {"(any) ignores every anti- flag", ForClass(0), Flagged("anti-mage anti-warrior"), true},
        {"Evil is refused anti-evil", ForAlign(EvilChoice), Flagged("anti-evil"), false},
        {"Good ignores anti-evil", ForAlign(GoodChoice), Flagged("anti-evil"), true},
        {"Neutral is refused anti-neutral", ForAlign(3), Flagged("magic anti-neutral"), false},
        {"empty class keyword is no class",
         {.ClassKeyword = "", .AlignKeyword = ""},
         Flagged("anti-mage anti-good"),
         true},

        // Heavy items by class kind.
        {"armour 450 for Warrior", ForClass(Warrior), Armour("450"), true},
        {"armour 450 for no class", {}, Armour("450"), true},
        {"armour 450 for Cleric", ForClass(Cleric), Armour("450"), false},
        {"armour 400 for Mage", ForClass(Mage), Armour("400"), false},
        {"armour 399 for Mage", ForClass(Mage), Armour("399"), true},

        // Weapon weight by class kind, with or without an item type asked for.
        {"weapon 60 for no class", {}, Weapon("60"), true},
        {"weapon 61 for no class", {}, Weapon("61"), false},
        {"weapon 61 for Warrior", ForClass(Warrior), Weapon("61"), false},
        {"weapon 36 for Ranger", ForClass(Ranger), Weapon("36"), true},
        {"weapon 35 for Thief", ForClass(Thief), Weapon("35"), true},
        {"weapon 36 for Thief", ForClass(Thief), Weapon("36"), false},
        {"weapon 36 for Thief asking weapons",
         {.ClassKeyword = "thief", .ItemType = "*"},
         Weapon("36"),
         false},
        {"weapon without weight", {.ItemType = "*"}, TestItem("*", "a dagger"), true},

        // In-game only.
        {"not in game, in-game only", {.InGameOnly = true}, Flagged("magic not_in_game"), false},
        {"not in game, any item", {}, Flagged("not_in_game"), true},
        {"in game, in-game only", {.InGameOnly = true}, Flagged("magic"), true},

        // Magic or not.
        {"Magic keeps magic", {.MagicChoice = "Magic"}, Flagged("glow magic"), true},
        {"Magic drops plain", {.MagicChoice = "Magic"}, Flagged("glow"), false},
        {"Nonmagic drops magic", {.MagicChoice = "Nonmagic"}, Flagged("magic"), false},
        {"Nonmagic keeps plain", {.MagicChoice = "Nonmagic"}, Flagged(""), true},

        // Item type; hold counts the held kinds.
        {"hold shows hold", {.ItemType = "hold"}, TestItem("hold", "an orb"), true},
        {"hold shows staff", {.ItemType = "hold"}, TestItem("staff", "a staff"), true},
        {"hold shows wand", {.ItemType = "hold"}, TestItem("wand", "a wand"), true},
        {"hold shows potion", {.ItemType = "hold"}, TestItem("potion", "a potion"), true},
        {"hold shows scroll", {.ItemType = "hold"}, TestItem("scroll", "a scroll"), true},
        {"hold shows pill", {.ItemType = "hold"}, TestItem("pill", "a pill"), true},
        {"hold shows salve", {.ItemType = "hold"}, TestItem("salve", "a salve"), true},
        {"hold drops light", {.ItemType = "hold"}, TestItem("light", "a torch"), false},
        {"hold drops container", {.ItemType = "hold"}, TestItem("container", "a bag"), false},
        {"staff drops wand", {.ItemType = "staff"}, TestItem("wand", "a wand"), false},
        {"staff shows staff", {.ItemType = "staff"}, TestItem("staff", "a staff"), true},
        {"staff drops hold", {.ItemType = "staff"}, TestItem("hold", "an orb"), false},
        {"weapons drop armour", {.ItemType = "*"}, Armour("10"), false},

        // Maximum level.
        {"level 10 of 10", {.MaxLevel = 10}, TestItem("neck", "a charm", {{FieldLv, "10"}}), true},
        {"level 11 of 10", {.MaxLevel = 10}, TestItem("neck", "a charm", {{FieldLv, "11"}}), false},
        {"no level of 10", {.MaxLevel = 10}, TestItem("neck", "a charm"), true},
        {"level text of 10",
         {.MaxLevel = 10},
         TestItem("neck", "a charm", {{FieldLv, "ten"}}),
         true},

        // Minimums.
        {"HP 5 of 5", {.MinHP = 5}, TestItem("neck", "a charm", {{FieldHP, "5"}}), true},
        {"HP 4 of 5", {.MinHP = 5}, TestItem("neck", "a charm", {{FieldHP, "4"}}), false},
        {"no HP of 5", {.MinHP = 5}, TestItem("neck", "a charm"), false},
        {"DR minus 2 of 1", {.MinDR = 1}, TestItem("neck", "a charm", {{FieldDR, "-2"}}), false},

        // Name and other searches: lower-cased record text, search spaces count.
        {"sword in Long Sword", {.NameText = "sword"}, TestItem("*", "a Long Sword"), true},
        {"sword in swordfish", {.NameText = "sword"}, TestItem("food", "a SWORDFISH"), true},
        {"sword not in sabre", {.NameText = "sword"}, TestItem("*", "a sabre"), false},
        {"' sword' in a sword", {.NameText = " sword"}, TestItem("*", "a Sword"), true},
        {"' sword' not in swordfish", {.NameText = " sword"}, TestItem("food", "swordfish"), false},
        {"' sword' not in longsword", {.NameText = " sword"}, TestItem("*", "a longsword"), false},
        {"capitals in the last bytes of a long name",
         {.NameText = "of the bear"},
         TestItem("neck", "an amulet Of The BEAR"),
         true},
        {"capitals across the sixteenth byte",
         {.NameText = "dragonscale"},
         TestItem("body", "a suit of DRAGONScale mail"),
         true},
        {"@ stays beside A", {.NameText = "`"}, TestItem("light", "a long lamp to light @"), false},
        {"[ stays beside Z", {.NameText = "{"}, TestItem("light", "a long lamp to light ["), false},
        {"bytes from 128 on stay",
         {.NameText = "\xe9p\xe9 of"},
         TestItem("*", "an old and worn \xc9P\xc9 of the duke"),
         false},
        {"bytes from 128 on match themselves",
         {.NameText = "\xc9pee of"},
         TestItem("*", "an old and worn \xc9PEE of the duke"),
         true},
        {"search text in the name",
         {.NameSearchText = "ring"},
         TestItem("finger", "a Ring of power"),
         true},
        {"name text and search text both held",
         {.NameText = "ring", .NameSearchText = "power"},
         TestItem("finger", "a Ring of POWER"),
         true},
        {"search text missing from the name",
         {.NameText = "ring", .NameSearchText = "fire"},
         TestItem("finger", "a Ring of power"),
         false},
        {"haste in other",
         {.OtherText = "haste"},
         TestItem("feet", "boots", {{FieldOther, "casts HASTE"}}),
         true},
        {"' haste' not in other",
         {.OtherText = " haste"},
         TestItem("feet", "boots", {{FieldOther, "hasted"}}),
         false},
        {"other text looks at Other only",
         {.OtherText = "boots"},
         TestItem("feet", "boots"),
         false},
    };
    return cases;
}

class FilterMatcherTest : public testing::TestWithParam<MatchCase> {};

TEST_P(FilterMatcherTest, FollowsTheRule) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(FilterMatcher(c.criteria).Matches(c.record), c.shown) << c.what << ": " << c.record;
}

// GoogleTest accepts only unique names made of letters, digits and underscores, so labels with
// spaces and quotes pass through TestCaseName first. Two labels that come out the same would stop
// the run.
INSTANTIATE_TEST_SUITE_P(Rules, FilterMatcherTest, testing::ValuesIn(MatchCases()),
                         [](const auto& info) { return TestCaseName(info.param.what); });

TEST(FilterMatcher, EachMinimumTestsItsOwnField) {
    // Listed in the order of the field numbers from FieldDR to FieldCH, because the check below
    // pairs entry i with field FieldDR + i. A new minimum needs its place in this order and a
    // higher loop bound.
    int FilterCriteria::*const minimums[] = {
        &FilterCriteria::MinDR, &FilterCriteria::MinHP, &FilterCriteria::MinMP,
        &FilterCriteria::MinST, &FilterCriteria::MinDE, &FilterCriteria::MinCO,
        &FilterCriteria::MinIN, &FilterCriteria::MinWI, &FilterCriteria::MinLK,
        &FilterCriteria::MinCH,
    };
    for (int i = 0; i < 10; ++i) {
        FilterCriteria criteria;
        criteria.*minimums[i] = 3;
        // The record holds just one of the fields, at exactly the minimum. With i = 1, MinHP is 3
        // and only the record whose field is FieldDR + 1 may be shown; the others lack HP and are
        // refused.
        for (int field = FieldDR; field <= FieldCH; ++field) {
            const std::string record = TestItem("neck", "a charm", {{field, "3"}});
            EXPECT_EQ(FilterMatcher(criteria).Matches(record), field == FieldDR + i)
                << "minimum " << i << ", field " << field;
        }
    }
}

// Class and alignment flags share one list, so each class is also tried against the alignment
// flags and each alignment against the class flags.
const std::vector<std::string> AntiFlags = {
    "anti-mage",  "anti-cleric", "anti-thief", "anti-warrior", "anti-vampire",
    "anti-druid", "anti-good",   "anti-evil",  "anti-neutral",
};

// Each class choice is refused the items of exactly one flag, those of the kind it belongs to.
TEST(FilterMatcher, EveryClassIsRefusedOnlyItsOwnAntiFlag) {
    // The row number is the class choice. An empty flag equals no entry of AntiFlags, so "(any)"
    // is expected to show every item.
    const std::vector<std::pair<const char*, std::string>> classes = {
        {"(any)", ""},
        {"Mage", "anti-mage"},
        {"Cleric", "anti-cleric"},
        {"Thief", "anti-thief"},
        {"Warrior", "anti-warrior"},
        {"Vampire", "anti-vampire"},
        {"Druid", "anti-druid"},
        {"Ranger", "anti-warrior"},
        {"Augurer", "anti-mage"},
        {"Paladin", "anti-warrior"},
        {"Nephandi", "anti-mage"},
    };
    for (int choice = 0; choice < static_cast<int>(classes.size()); ++choice) {
        const auto& [name, refused] = classes[choice];
        // Ties the row to the real list before the choice is used. It asserts rather than expects,
        // since after a mismatch the flags would be checked against the wrong class.
        ASSERT_EQ(ClassChoices[choice], name);
        for (const std::string& flag : AntiFlags)
            EXPECT_EQ(FilterMatcher(ForClass(choice)).Matches(Flagged("glow " + flag + " magic")),
                      flag != refused)
                << name << " with " << flag;
    }
}

TEST(FilterMatcher, EveryAlignmentIsRefusedOnlyItsOwnAntiFlag) {
    const std::vector<std::pair<const char*, std::string>> alignments = {
        {"(any)", ""}, {"Good", "anti-good"}, {"Evil", "anti-evil"}, {"Neutral", "anti-neutral"}};
    for (int choice = 0; choice < static_cast<int>(alignments.size()); ++choice) {
        const auto& [name, refused] = alignments[choice];
        ASSERT_EQ(AlignChoices[choice], name);
        // Here the flag is the whole property text, where the class test puts it between two other
        // words.
        for (const std::string& flag : AntiFlags)
            EXPECT_EQ(FilterMatcher(ForAlign(choice)).Matches(Flagged(flag)), flag != refused)
                << name << " with " << flag;
    }
}

TEST(FilterMatcher, NothingChosenShowsAllButHeavyWeapons) {
    const FilterCriteria nothing;
    EXPECT_TRUE(FilterMatcher(nothing).Matches(Armour("2000")));
    EXPECT_TRUE(FilterMatcher(nothing).Matches(Flagged("anti-good anti-warrior not_in_game")));
    // A record cut off after its second field: the missing level, weight and properties must not
    // hide the item.
    EXPECT_TRUE(FilterMatcher(nothing).Matches("light | a torch"));
    EXPECT_FALSE(FilterMatcher(nothing).Matches(Weapon("61")));
}

TEST(FilterKeywords, FollowTheChoices) {
    EXPECT_EQ(ClassKeywordOf(NoChoice), "~");
    EXPECT_EQ(ClassKeywordOf(0), "~");
    EXPECT_EQ(ClassKeywordOf(Ranger), "warrior");
    EXPECT_EQ(ClassKeywordOf(NephandiChoice), "mage");
    EXPECT_EQ(AlignKeywordOf(NoChoice), "~");
    EXPECT_EQ(AlignKeywordOf(EvilChoice), "evil");
    EXPECT_EQ(ItemTypeOfEntry("* (weapon)"), "*");
    EXPECT_EQ(ItemTypeOfEntry("hold"), "hold");
    // No class counts as the warrior kind, which agrees with the table: armour of 450 and weapons
    // up to 60 are shown when nothing is chosen.
    EXPECT_TRUE(IsWarriorKind("~"));
    EXPECT_FALSE(IsWarriorKind("thief"));
}

} // namespace

// Long property texts, with the forbidding flag anywhere in them, also across the blocks that
// the text search looks at together.
TEST(FilterMatcher, FindsFlagsAnywhereInLongProperties) {
    // The fixed seed repeats the same texts on every run with the same standard library, so a
    // failing round can be run again.
    std::mt19937 random(5);
    // Mostly beginnings of the flag, to make near misses. No piece contains an "h", so the whole
    // flag can get in only through the insertion below.
    const std::string pieces[] = {"a", "an", "anti", "anti-", "anti-t", "-", " ", "glow", "n"};
    // One matcher serves all rounds, so a call to Matches must not affect the next. The criteria
    // are a temporary that is gone after this line, so the matcher must not refer back to that
    // object.
    const FilterMatcher thief(FilterCriteria{.ClassKeyword = "thief"});
    for (int round = 0; round < 3000; ++round) {
        std::string properties;
        // A new target is drawn before every piece, which favours short texts and allows empty
        // ones. At most 69 bytes can be there when the last piece of up to 6 is added, so a text
        // ends at 75 bytes or fewer, or 85 with the flag inserted.
        while (properties.size() < std::uniform_int_distribution<size_t>(0, 70)(random))
            properties += pieces[std::uniform_int_distribution<size_t>(0, 8)(random)];
        // Every third round, 1000 of the 3000, gets the flag at any position, both ends included.
        // It may split a piece or touch its neighbours, as in "antianti-thief", and must still be
        // found, as the match is by substring and not by word.
        if (round % 3 == 0)
            properties.insert(std::uniform_int_distribution<size_t>(0, properties.size())(random),
                              "anti-thief");
        const bool forbidden = properties.find("anti-thief") != std::string::npos;
        ASSERT_EQ(thief.Matches(Flagged(properties)), !forbidden) << properties;
    }
}
