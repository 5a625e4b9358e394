#include "core/suggest/suggest_items.h"

#include "core/base/orv_error.h"
#include "core/store/item_list.h"
#include "tests/support/filter_test_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int Mage = 0, Warrior = 3, Paladin = 8;
constexpr int Good = 0, Evil = 1, Neutral = 2;
// Rows of the slots below.
constexpr int Finger1 = 1, Finger2 = 2, Hands = 10, Waist = 15, Hold = 20;

// With the default weights (DR 2, HR 1) the rings score: the mage's ring 10, emerald 4,
// ruby 3, plain 1.
void FillFixture(ItemList& items) {
    items.Add(
        TestItem("finger", "a mage's ring", {{FieldDR, "5"}, {FieldProperties, "anti-warrior"}}));
    items.Add(
        TestItem("finger", "an emerald ring", {{FieldLv, "30"}, {FieldHR, "2"}, {FieldDR, "1"}}));
    items.Add(TestItem("finger", "a ruby ring", {{FieldHR, "3"}}));
    items.Add(TestItem("finger", "a plain ring", {{FieldHR, "1"}, {FieldDR, "0"}}));
    items.Add(TestItem("waist", "a belt of giants", {{FieldST, "8"}}));
    items.Add(TestItem("waist", "a belt of ogres", {{FieldST, "5"}}));
    items.Add(TestItem("waist", "a belt of power", {{FieldDR, "4"}}));
    items.Add(TestItem("hands", "gauntlets of strength", {{FieldST, "4"}, {FieldHR, "1"}}));
    items.Add(TestItem("hands", "gloves of slaying", {{FieldDR, "2"}}));
    items.Add(TestItem("staff", "a staff of might", {{FieldDR, "9"}}));
    items.Add(TestItem("light", "a torch"));
}

SuggestRequest RequestFor(int classIndex, int strength = 13) {
    SuggestRequest request;
    request.ClassIndex = classIndex;
    request.Stats = {strength, 13, 13, 13, 13, 13, 13};
    return request;
}

std::vector<std::string> Fingers(const Suggestion& suggestion) {
    std::vector<std::string> rings = {suggestion.Slots[Finger1], suggestion.Slots[Finger2]};
    std::sort(rings.begin(), rings.end());
    return rings;
}

class SuggestItemsTest : public testing::Test {
protected:
    void SetUp() override { FillFixture(items); }
    ItemList items{"en_US"};
};

TEST_F(SuggestItemsTest, TwoRingsAreTwoItemsAndTheClassRulesHold) {
    // A Warrior may not wear the mage's ring, and one emerald ring is not two.
    const Suggestion warrior = SuggestItems(RequestFor(Warrior), items);
    EXPECT_EQ(Fingers(warrior), (std::vector<std::string>{"a ruby ring", "an emerald ring"}));
    EXPECT_TRUE(warrior.Exact);

    const Suggestion mage = SuggestItems(RequestFor(Mage), items);
    EXPECT_EQ(Fingers(mage), (std::vector<std::string>{"a mage's ring", "an emerald ring"}));

    // A Paladin without an alignment is good, as the item pick filters him.
    items.Add(TestItem("finger", "a ring of the abyss",
                       {{FieldDR, "9"}, {FieldProperties, "anti-good"}}));
    SuggestRequest paladin = RequestFor(Paladin);
    EXPECT_EQ(Fingers(SuggestItems(paladin, items)),
              (std::vector<std::string>{"a ruby ring", "an emerald ring"}));
    paladin.ClassIndex = Mage;
    paladin.AlignmentIndex = Good;
    EXPECT_EQ(Fingers(SuggestItems(paladin, items)),
              (std::vector<std::string>{"a mage's ring", "an emerald ring"}));
}

TEST(SuggestAlignmentTest, APaladinWearsWhatItsOwnAlignmentMay) {
    ItemList items{"en_US"};
    items.Add(TestItem("finger", "a holy ring", {{FieldHR, "5"}, {FieldProperties, "anti-evil"}}));
    items.Add(TestItem("finger", "a dark ring", {{FieldHR, "1"}, {FieldProperties, "anti-good"}}));
    const struct {
        int alignment;
        std::vector<std::string> rings;
    } cases[] = {
        {NoSelection, {"", "a holy ring"}},
        {Evil, {"", "a dark ring"}},
        {Neutral, {"a dark ring", "a holy ring"}},
    };
    for (const auto& c : cases) {
        SuggestRequest request = RequestFor(Paladin);
        request.AlignmentIndex = c.alignment;
        EXPECT_EQ(Fingers(SuggestItems(request, items)), c.rings) << "alignment " << c.alignment;
    }
}

TEST_F(SuggestItemsTest, StrengthPastTheCapAddsNothing) {
    // Warrior, ST 18, limit 25: the giants' belt reaches 25 (HR +8, DR +4 over ST 18), and then
    // the gauntlets' strength adds nothing, so the gloves' DR 2 beat their HR 1.
    const Suggestion warrior = SuggestItems(RequestFor(Warrior, 18), items);
    EXPECT_EQ(warrior.Slots[Waist], "a belt of giants");
    EXPECT_EQ(warrior.Slots[Hands], "gloves of slaying");
    EXPECT_EQ(warrior.Totals.ResultST, "ST=25(26)");

    // A Mage's limit is 20, which either belt reaches from 18: the belt of power is better.
    const Suggestion mage = SuggestItems(RequestFor(Mage, 18), items);
    EXPECT_EQ(mage.Slots[Waist], "a belt of power");

    // From ST 13 a Warrior gains from every point of strength: both belts of strength are
    // worth more than DR 4, and the gauntlets add theirs to the giants' belt.
    const Suggestion weak = SuggestItems(RequestFor(Warrior, 13), items);
    EXPECT_EQ(weak.Slots[Waist], "a belt of giants");
    EXPECT_EQ(weak.Slots[Hands], "gauntlets of strength");
    EXPECT_EQ(weak.Totals.ResultST, "ST=25");
}

TEST_F(SuggestItemsTest, TheScoreIsTheWeightedTotalsOfTheSet) {
    const SuggestRequest request = RequestFor(Warrior, 18);
    const Suggestion suggestion = SuggestItems(request, items);
    const StatTotals totals = RecalculateStats(Warrior, request.Stats, suggestion.Slots, items);
    EXPECT_EQ(suggestion.Totals.Values, totals.Values);
    EXPECT_EQ(suggestion.Totals.ResultHR, totals.ResultHR);
    // HR 3+2+10+2, DR 1+2+12.
    EXPECT_DOUBLE_EQ(suggestion.Score, 17 + 2 * 15);
}

TEST_F(SuggestItemsTest, KeptSlotsStayAndTheirItemIsNotSuggestedTwice) {
    SuggestRequest request = RequestFor(Warrior);
    request.Current[Finger2] = "an emerald ring";
    request.Current[Waist] = "a belt of ogres";
    request.Kept[Finger2] = request.Kept[Waist] = true;
    const Suggestion suggestion = SuggestItems(request, items);
    EXPECT_EQ(suggestion.Slots[Finger2], "an emerald ring");
    EXPECT_EQ(suggestion.Slots[Finger1], "a ruby ring");
    EXPECT_EQ(suggestion.Slots[Waist], "a belt of ogres");
    // ST 13 + 5 leaves room for the gauntlets' 4.
    EXPECT_EQ(suggestion.Slots[Hands], "gauntlets of strength");

    // A kept item the class may not use still counts.
    request.Current[Finger2] = "a mage's ring";
    EXPECT_EQ(SuggestItems(request, items).Totals.SlotBonusTexts[Finger2], "DR+5");
}

TEST_F(SuggestItemsTest, MaxLevelLeavesHigherItemsOut) {
    SuggestRequest request = RequestFor(Warrior);
    request.MaxLevel = 20;
    EXPECT_EQ(Fingers(SuggestItems(request, items)),
              (std::vector<std::string>{"a plain ring", "a ruby ring"}));
    request.MaxLevel = 30;
    EXPECT_EQ(Fingers(SuggestItems(request, items)),
              (std::vector<std::string>{"a ruby ring", "an emerald ring"}));
}

TEST_F(SuggestItemsTest, OnlyItemsTheTotalsWouldFindAreSuggested) {
    // A staff passes the filter's "hold" but the totals look the slot up under "hold".
    const Suggestion suggestion = SuggestItems(RequestFor(Warrior), items);
    EXPECT_EQ(suggestion.Slots[Hold], "");

    // Of two records with the same key FindItem finds the first, so only its numbers count:
    // this plain ring sorts after the other and would otherwise beat the ruby ring.
    items.Add(TestItem("finger", "a plain ring", {{FieldHR, "1"}, {FieldDR, "9"}}));
    const Suggestion again = SuggestItems(RequestFor(Warrior), items);
    EXPECT_EQ(Fingers(again), (std::vector<std::string>{"a ruby ring", "an emerald ring"}));
    EXPECT_DOUBLE_EQ(again.Score, WeightedScore(again.Totals.Values, DefaultSuggestWeights()));
}

TEST_F(SuggestItemsTest, CurrentItemsStayWhereTheyScoreAsWell) {
    SuggestRequest request = RequestFor(Warrior);
    request.Current[0] = "a torch";               // adds nothing, as no item would
    request.Current[Hold] = "a lost orb";         // not in the list: counts nothing
    request.Current[Finger1] = "an emerald ring"; // the best pair, in the other order
    request.Current[Finger2] = "a ruby ring";
    const Suggestion suggestion = SuggestItems(request, items);
    EXPECT_EQ(suggestion.Slots[0], "a torch");
    EXPECT_EQ(suggestion.Slots[Hold], "a lost orb");
    EXPECT_EQ(suggestion.Slots[Finger1], "an emerald ring");
    EXPECT_EQ(suggestion.Slots[Finger2], "a ruby ring");

    // A current item the class may not use goes.
    request.Current[Finger1] = "a mage's ring";
    EXPECT_NE(SuggestItems(request, items).Slots[Finger1], "a mage's ring");
}

// A Warrior of ST 18 (limit 25) on the default weights: gauntlets and the belt of might, or the
// gloves and the belt of giants, both give ST 25 and 2 more, and no one of the four changed
// alone keeps that score. Each pair stays where it is worn.
TEST(SuggestKeepingTest, CurrentItemsStayWhereASetWithThemScoresAsWell) {
    ItemList items{"en_US"};
    items.Add(TestItem("hands", "gauntlets of might", {{FieldST, "3"}}));
    items.Add(TestItem("hands", "gloves of slaying", {{FieldDR, "1"}}));
    items.Add(TestItem("waist", "a belt of might", {{FieldST, "4"}, {FieldHR, "2"}}));
    items.Add(TestItem("waist", "a belt of giants", {{FieldST, "7"}}));
    const std::pair<const char*, const char*> worn[] = {
        {"gauntlets of might", "a belt of might"},
        {"gloves of slaying", "a belt of giants"},
    };
    for (const auto& [hands, waist] : worn) {
        SuggestRequest request = RequestFor(Warrior, 18);
        request.Current[Hands] = hands;
        request.Current[Waist] = waist;
        const Suggestion suggestion = SuggestItems(request, items);
        EXPECT_EQ(suggestion.Slots, request.Current) << hands;
        EXPECT_DOUBLE_EQ(suggestion.Score, 38); // HR 14 and DR 12, or HR 12 and DR 13
    }
}

// The gauntlets' DR-1 costs 2 and their ST 3 lifts ST 18 to 21, worth 8 more: they are the
// first best item for the hands, and with them the belt of might beats the belt of giants,
// whose ST would pass the limit. But the belt of giants alone scores as well: the hands stay
// empty.
TEST(SuggestKeepingTest, AnEmptySlotStaysEmptyWhereAnItemAddsNothing) {
    ItemList items{"en_US"};
    items.Add(TestItem("hands", "gauntlets of might", {{FieldST, "3"}, {FieldDR, "-1"}}));
    items.Add(TestItem("waist", "a belt of might", {{FieldST, "4"}, {FieldHR, "2"}}));
    items.Add(TestItem("waist", "a belt of giants", {{FieldST, "7"}}));
    const Suggestion suggestion = SuggestItems(RequestFor(Warrior, 18), items);
    EXPECT_EQ(suggestion.Slots[Hands], "");
    EXPECT_EQ(suggestion.Slots[Waist], "a belt of giants");
    EXPECT_DOUBLE_EQ(suggestion.Score, 36); // HR 10+2, DR 12
}

TEST(ParseKeptSlotsTest, NumbersAndNames) {
    const SlotFlags kept = ParseKeptSlots("3, waist,finger,dual wield");
    for (int row = 0; row < EquipmentSlotCount; ++row)
        EXPECT_EQ(kept[row], row == 1 || row == 2 || row == 15 || row == 19) << "row " << row;
    EXPECT_EQ(ParseKeptSlots(""), SlotFlags{});
    for (const char* wrong : {"0", "28", "3x", "fingers", "Waist", "1,,2"})
        EXPECT_THROW(ParseKeptSlots(wrong), OrvError) << wrong;
}

} // namespace
