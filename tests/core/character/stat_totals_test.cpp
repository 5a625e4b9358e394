/*
 * Checks how a class, base statistics and worn items become totals: the labels, one bonus text for
 * each slot, and the effects box. A parameterised fixture fills an ItemList from one shared table,
 * and each case names its items by slot, which RecalculateStats looks up in that list. The results
 * are compared with literal texts, and then the numbers are derived again from the labels and from
 * the items' own sums, so the three must agree. The remaining tests cover the class limits, the
 * strength bonuses and the small functions that format or parse single numbers.
 */
#include "core/character/stat_totals.h"

#include "core/store/item_list.h"
#include "core/store/item_record.h"
#include "tests/support/test_case_name.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <sstream>
#include <vector>

namespace {

// Numbers are held as text because that is how SetField writes them into a record. A field not in
// the map stays as NewItemRecord left it.
struct ItemFields {
    std::string type, name;
    std::map<ItemField, std::string> numbers;
    // Words separated by spaces. Saving throws count from here as well: "SvBr+3 SvPo-1" adds 3 and
    // -1 to those totals, while words such as ResFire can only reach the effects box.
    std::string other;
};

// The items the profiles below wear, under the types the log import stores them with.
const std::vector<ItemFields> WornItems = {
    {"finger", "a gold ring", {{FieldHR, "1"}}, "SvSp-2 ResFire sanctuary"},
    {"finger", "a ring of infinity", {{FieldHR, "2147483647"}, {FieldHP, "2147483647"}}, ""},
    {"*", "a long sword", {{FieldHR, "2"}, {FieldDR, "3"}}, "slash"},
    {"hold", "a crystal orb", {{FieldMP, "10"}}, "detect_invis"},
    {"waist", "a belt of giants", {{FieldST, "8"}}, ""},
    {"waist", "a belt of ogres", {{FieldST, "5"}}, ""},
    {"neck", "a cursed collar", {{FieldST, "-12"}, {FieldHP, "-10"}}, "curse"},
    {"hands", "gloves of the thief", {{FieldDE, "11"}}, ""},
    {"wrist", "a bracer of warding", {}, "SvBr+3 SvPo-1 SvPa+2 SvRo-10"},
    {"ears", "an earring of embers", {}, "ResFire."},
    {"eyes", "goggles of flame", {}, "ResFire"},
    {"back", "a cloak of cinders", {}, "ResFire."},
    {"face", "a mask of frost", {}, "sanctuary ImmSleep SusFire ResCold"},
    {"about", "a dark cloak", {}, "sneak_hide hide sneak sneak casts_fireball  Lv+2"},
    {"head", "a cap", {{FieldLv, "5"}, {FieldAC, "3"}}, "Aff: glow"},
};

// The type stored here decides which slots can find an item. "a long sword" is stored under "*",
// so slots 19 and 20 find it, but slot 21, which looks under "hold", shows "?".
void FillWornItems(ItemList& items) {
    for (const ItemFields& item : WornItems) {
        std::string record = NewItemRecord(item.type, item.name);
        for (const auto& [field, value] : item.numbers)
            SetField(record, field, value);
        SetField(record, FieldOther, item.other);
        items.Add(record);
    }
}

// All labels but the effects box, in the order they are written, one space between them.
std::string LabelLine(const StatTotals& totals) {
    // The order of the list below must stay that of the expected texts in the cases, since the
    // whole line is compared at once.
    std::string line;
    for (const std::string* label :
         {&totals.ResultST, &totals.ResultDE, &totals.ResultCO, &totals.ResultIN, &totals.ResultWI,
          &totals.ResultLK, &totals.ResultCH, &totals.ResultHR, &totals.ResultDR,
          &totals.ResultSvSp, &totals.ResultSvBr, &totals.ResultSvPo, &totals.ResultSvPa,
          &totals.ResultSvRo, &totals.ResultHP, &totals.ResultMP})
        line.append(line.empty() ? "" : " ").append(*label);
    return line;
}

// The number that counts in each label: the one after the label's name (and "base"), before
// any parentheses.
TotalValues CountedNumbersOf(const std::string& labelLine) {
    // Starts at zero, so a total whose label is absent from the line reads as 0. Each label is
    // tried against each name in turn.
    TotalValues values{};
    std::istringstream labels(labelLine);
    for (std::string label; labels >> label;)
        for (int total = 0; total < TotalStatCount; ++total) {
            const std::string_view name = TotalStatNames[total];
            // This runs before the name is compared, and substr throws when its start lies past
            // the end, so a label must be at least as long as any name tried on it. "DR=0" against
            // "SvSp" just fits and gives an empty view, which the next condition skips.
            std::string_view number = std::string_view(label).substr(name.size());
            // The name must be followed at once by "=" or a sign, so a name that merely begins a
            // longer word is not taken for that label.
            if (!label.starts_with(name) || number.find_first_of("=+-") != 0)
                continue;
            if (number.starts_with("="))
                number.remove_prefix(1);
            // Only the change to the unknown base counts: "HP=base-10" becomes "=base-10", then
            // "base-10", then "-10", and is read as -10.
            if (number.starts_with("base"))
                number.remove_prefix(4);
            // For "ST=25(26)" the text up to the parenthesis gives 25, the limited value; without
            // a parenthesis find returns npos and the whole rest is read. A leading plus is
            // accepted by stoll, and the 64-bit result is needed for sums such as 4294967296.
            values[total] = std::stoll(std::string(number.substr(0, number.find('('))));
        }
    return values;
}

// A strength of 13 brings no hit or damage bonus, so HR stays at its base 2 and DR at 0, and a
// case shows just what its items change.
constexpr BaseStats AllThirteen = {13, 13, 13, 13, 13, 13, 13};
// Indices into the class list. The higher limit of 25 belongs to intelligence for 0, dexterity for
// 2 and strength for 3, which is why the same gloves give "DE=24" to a Thief and "DE=20(24)" to a
// Mage.
constexpr int NoClass = -1, Mage = 0, Thief = 2, Warrior = 3;

// One row of the table: the input of RecalculateStats and its complete expected output. The
// description also serves as the test's name and as its printed form.
struct TotalsCase {
    std::string description;
    int classIndex;
    BaseStats base;
    std::map<int, std::string> worn;       // slot number to item name
    std::map<int, std::string> bonusTexts; // slot number to column 2; every other slot empty
    std::string labels;                    // LabelLine
    // Each entry ends in a carriage return, the last one too, so two entries read
    // "ResFire\rsanctuary\r".
    std::string affects;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TotalsCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TotalsCase& c, std::ostream* os) {
    *os << c.description;
}

// GoogleTest builds a new fixture object for each case, so the list starts empty and SetUp adds
// the items exactly once.
class RecalculateStatsTest : public testing::TestWithParam<TotalsCase> {
protected:
    void SetUp() override { FillWornItems(items); }
    ItemList items;
};

TEST_P(RecalculateStatsTest, WritesEverySlotAndLabel) {
    const TotalsCase& c = GetParam();
    SlotItemNames slots;
    // Slot numbers in the cases start at 1 and the arrays at 0: the belt in slot 16 goes to
    // slots[15].
    for (const auto& [slot, name] : c.worn)
        slots[slot - 1] = name;
    // The strings start empty, so a bonus text appearing in a slot the case does not mention fails
    // the comparison.
    std::array<std::string, EquipmentSlotCount> bonusTexts;
    for (const auto& [slot, text] : c.bonusTexts)
        bonusTexts[slot - 1] = text;

    const StatTotals totals = RecalculateStats(c.classIndex, c.base, slots, items);
    EXPECT_EQ(totals.SlotBonusTexts, bonusTexts);
    EXPECT_EQ(LabelLine(totals), c.labels);
    EXPECT_EQ(totals.ResultAffects, c.affects);

    // The numbers say what the labels say, and the items' sums give them.
    EXPECT_EQ(totals.Values, CountedNumbersOf(c.labels));
    // Adds up the items independently of RecalculateStats. Each slot is looked up under its own
    // type, so a ring worn in two slots is added twice, and a negative position, meaning not
    // found, adds nothing. The inner loop relies on ItemBonusSums giving its values in the order
    // of the totals.
    ItemSums sums{};
    for (int row = 0; row < EquipmentSlotCount; ++row)
        if (const int position = items.FindItem(SlotItemType(row), slots[row]); position >= 0)
            for (int total = 0; const long long value : ItemBonusSums(items.At(position)))
                sums[total++] += value;
    // The sums hold items alone; CountedTotals brings in the base values, limits and strength
    // bonuses. For the Warrior with 18 and a belt of 8, strength 26 is cut to 25, and HR becomes 2
    // + 10 = 12.
    EXPECT_EQ(CountedTotals(c.classIndex, c.base, sums), totals.Values);
}

// The labels when no item changes a total. It also fits "a cap", whose Lv 5 and AC 3 have no label
// here, and items that give only words.
const std::string Unchanged = "ST=13 DE=13 CO=13 IN=13 WI=13 LK=13 CH=13 HR=2 DR=0 SvSp+0 SvBr+0 "
                              "SvPo+0 SvPa+0 SvRo+0 HP=base+0 MP=base+0";

// Some expectations worked out. The cursed collar gives 13 - 12 = 1, which is raised to 3 and
// shown as "3(1)"; the bonuses follow the raised value, so HR is 2 - 3 = -1. Two long swords give
// HR 2 + 2 + 2 = 6. Two rings of infinity give 2 * 2147483647 + 2 = 4294967296. "ResFire" is
// dropped after "ResFire." because the list already contains it, but in the other order "ResFire."
// is new. "A Cap" is not found because names are matched with their case.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecalculateStatsTest,
    testing::Values(
        TotalsCase{"nothing worn", NoClass, AllThirteen, {}, {}, Unchanged, ""},
        // Strength 25: hit bonus 10, damage bonus 12.
        TotalsCase{"Warrior ST 18 and 8 from items",
                   Warrior,
                   {18, 13, 13, 13, 13, 13, 13},
                   {{16, "a belt of giants"}},
                   {{16, "ST+8"}},
                   "ST=25(26) DE=13 CO=13 IN=13 WI=13 LK=13 CH=13 HR=12 DR=12 SvSp+0 SvBr+0 "
                   "SvPo+0 SvPa+0 SvRo+0 HP=base+0 MP=base+0",
                   ""},
        // Strength 20: hit bonus 3, damage bonus 6.
        TotalsCase{"Mage ST 18 and 5 from items",
                   Mage,
                   {18, 13, 13, 13, 13, 13, 13},
                   {{16, "a belt of ogres"}},
                   {{16, "ST+5"}},
                   "ST=20(23) DE=13 CO=13 IN=13 WI=13 LK=13 CH=13 HR=5 DR=6 SvSp+0 SvBr+0 "
                   "SvPo+0 SvPa+0 SvRo+0 HP=base+0 MP=base+0",
                   ""},
        // Strength 3: hit bonus -3, damage bonus -1.
        TotalsCase{"ST 13 and -12 from items",
                   NoClass,
                   AllThirteen,
                   {{4, "a cursed collar"}},
                   {{4, "HP-10 ST-12 curse"}},
                   "ST=3(1) DE=13 CO=13 IN=13 WI=13 LK=13 CH=13 HR=-1 DR=-1 SvSp+0 SvBr+0 "
                   "SvPo+0 SvPa+0 SvRo+0 HP=base-10 MP=base+0",
                   "curse\r"},
        TotalsCase{"Thief DE 24",
                   Thief,
                   AllThirteen,
                   {{11, "gloves of the thief"}},
                   {{11, "DE+11"}},
                   "ST=13 DE=24 CO=13 IN=13 WI=13 LK=13 CH=13 HR=2 DR=0 SvSp+0 SvBr+0 SvPo+0 "
                   "SvPa+0 SvRo+0 HP=base+0 MP=base+0",
                   ""},
        TotalsCase{"Mage DE 24",
                   Mage,
                   AllThirteen,
                   {{11, "gloves of the thief"}},
                   {{11, "DE+11"}},
                   "ST=13 DE=20(24) CO=13 IN=13 WI=13 LK=13 CH=13 HR=2 DR=0 SvSp+0 SvBr+0 "
                   "SvPo+0 SvPa+0 SvRo+0 HP=base+0 MP=base+0",
                   ""},
        TotalsCase{"the same ring on both fingers counts twice, its words are listed once",
                   NoClass,
                   AllThirteen,
                   {{2, "a gold ring"}, {3, "a gold ring"}},
                   {{2, "HR+1 SvSp-2 ResFire sanctuary"}, {3, "HR+1 SvSp-2 ResFire sanctuary"}},
                   "ST=13 DE=13 CO=13 IN=13 WI=13 LK=13 CH=13 HR=4 DR=0 SvSp-4 SvBr+0 SvPo+0 "
                   "SvPa+0 SvRo+0 HP=base+0 MP=base+0",
                   "ResFire\rsanctuary\r"},
        TotalsCase{"saving throws add up by kind",
                   NoClass,
                   AllThirteen,
                   {{2, "a gold ring"}, {17, "a bracer of warding"}},
                   {{2, "HR+1 SvSp-2 ResFire sanctuary"}, {17, "SvBr+3 SvPo-1 SvPa+2 SvRo-10"}},
                   "ST=13 DE=13 CO=13 IN=13 WI=13 LK=13 CH=13 HR=3 DR=0 SvSp-2 SvBr+3 SvPo-1 "
                   "SvPa+2 SvRo-10 HP=base+0 MP=base+0",
                   "ResFire\rsanctuary\r"},
        TotalsCase{"wield and dual wield look up weapons, hold looks up hold",
                   NoClass,
                   AllThirteen,
                   {{19, "a long sword"}, {20, "a long sword"}, {21, "a crystal orb"}},
                   {{19, "HR+2 DR+3"}, {20, "HR+2 DR+3"}, {21, "MP+10 detect_invis"}},
                   "ST=13 DE=13 CO=13 IN=13 WI=13 LK=13 CH=13 HR=6 DR=6 SvSp+0 SvBr+0 SvPo+0 "
                   "SvPa+0 SvRo+0 HP=base+0 MP=base+10",
                   "detect_invis\r"},
        TotalsCase{"an item not found under the slot's type shows ? and counts nothing",
                   NoClass,
                   AllThirteen,
                   {{1, "no such torch"},
                    {4, "a gold ring"},
                    {19, "a crystal orb"},
                    {21, "a long sword"},
                    {8, "A Cap"}},
                   {{1, "?"}, {4, "?"}, {19, "?"}, {21, "?"}, {8, "?"}},
                   Unchanged,
                   ""},
        TotalsCase{"a found item without bonuses has an empty bonus text",
                   NoClass,
                   AllThirteen,
                   {{8, "a cap"}},
                   {{8, ""}},
                   Unchanged,
                   ""},
        TotalsCase{
            "a resistance within one already listed is not listed again",
            NoClass,
            AllThirteen,
            {{22, "an earring of embers"}, {23, "goggles of flame"}, {24, "a cloak of cinders"}},
            {{22, "ResFire."}, {23, "ResFire"}, {24, "ResFire."}},
            Unchanged,
            "ResFire.\r"},
        TotalsCase{"a resistance holding one already listed is listed",
                   NoClass,
                   AllThirteen,
                   {{23, "goggles of flame"}, {24, "a cloak of cinders"}},
                   {{23, "ResFire"}, {24, "ResFire."}},
                   Unchanged,
                   "ResFire\rResFire.\r"},
        TotalsCase{
            "resistances, susceptibilities, immunities and effects in this order",
            NoClass,
            AllThirteen,
            {{2, "a gold ring"}, {25, "a mask of frost"}},
            {{2, "HR+1 SvSp-2 ResFire sanctuary"}, {25, "sanctuary ImmSleep SusFire ResCold"}},
            "ST=13 DE=13 CO=13 IN=13 WI=13 LK=13 CH=13 HR=3 DR=0 SvSp-2 SvBr+0 SvPo+0 "
            "SvPa+0 SvRo+0 HP=base+0 MP=base+0",
            "ResFire\rResCold\rSusFire\rImmSleep\rsanctuary\r"},
        // "hide" ends the entry sneak_hide, so it is left out; "sneak" only begins it. Words of
        // no keyword, and the empty word between two spaces, go nowhere.
        TotalsCase{"an effect is left out when the list holds it followed by a carriage return",
                   NoClass,
                   AllThirteen,
                   {{14, "a dark cloak"}},
                   {{14, "sneak_hide hide sneak sneak"}},
                   Unchanged,
                   "sneak_hide\rsneak\r"},
        TotalsCase{"sums go past the 32-bit range",
                   NoClass,
                   AllThirteen,
                   {{2, "a ring of infinity"}, {3, "a ring of infinity"}},
                   {{2, "HR+2147483647 HP+2147483647"}, {3, "HR+2147483647 HP+2147483647"}},
                   "ST=13 DE=13 CO=13 IN=13 WI=13 LK=13 CH=13 HR=4294967296 DR=0 SvSp+0 "
                   "SvBr+0 SvPo+0 SvPa+0 SvRo+0 HP=base+4294967294 MP=base+0",
                   ""}),
    [](const testing::TestParamInfo<TotalsCase>& info) {
        // GoogleTest requires these names to be unique and made of letters, digits and
        // underscores, so two descriptions must not turn into the same name.
        return TestCaseName(info.param.description);
    });

// Each class has the limit 25 for one statistic and 20 for the others; no class, or an index
// outside the list, 20 for all seven. Every statistic here sums to 22.
TEST(ClassStatCaps, OneStatisticOfEachClassGoesTo25) {
    // -1 and 10 lie just outside the class indices 0 to 9 and must get the limit 20 throughout.
    const std::vector<std::pair<int, std::string>> cases = {
        {-1, ""},  {0, "IN"}, {1, "WI"}, {2, "DE"}, {3, "ST"}, {4, "DE"},
        {5, "WI"}, {6, "ST"}, {7, "WI"}, {8, "ST"}, {9, "IN"}, {10, ""},
    };
    ItemList items;
    std::string crown = NewItemRecord("head", "a crown of all");
    // Relies on the statistic fields being numbered without a gap from FieldST to FieldCH. 13 + 9
    // = 22 lies between the two limits, so a limit of 25 prints "22" and a limit of 20 prints
    // "20(22)".
    for (int field = FieldST; field <= FieldCH; ++field)
        SetField(crown, field, "9");
    items.Add(crown);
    SlotItemNames slots;
    // Index 7 is slot 8, which looks for the type "head" that the crown is stored under.
    slots[7] = "a crown of all";

    for (const auto& [classIndex, statAt25] : cases) {
        const StatTotals totals = RecalculateStats(classIndex, AllThirteen, slots, items);
        const std::vector<std::pair<std::string, const std::string*>> labels = {
            {"ST", &totals.ResultST}, {"DE", &totals.ResultDE}, {"CO", &totals.ResultCO},
            {"IN", &totals.ResultIN}, {"WI", &totals.ResultWI}, {"LK", &totals.ResultLK},
            {"CH", &totals.ResultCH}};
        for (const auto& [stat, label] : labels)
            EXPECT_EQ(*label, stat + (stat == statAt25 ? "=22" : "=20(22)"))
                << "class " << classIndex;
    }
}

// The hit bonus (HR less its base 2) and the damage bonus of every strength from 3 to 25.
TEST(StrengthBonuses, EveryStrengthOfTheTable) {
    // The first pair is for strength 3 and the last for 25, so the table must keep its 23 entries
    // in order. Strength 18 reads index 15, {2, 4}, and expects "HR=4" and "DR=4".
    const std::vector<std::pair<int, int>> bonuses = {
        {-3, -1}, {-2, -1}, {-2, -1}, {-1, 0}, {-1, 0}, {0, 0},  {0, 0},   {0, 0},
        {0, 0},   {0, 0},   {0, 0},   {0, 1},  {1, 1},  {1, 2},  {2, 3},   {2, 4},
        {3, 5},   {3, 6},   {4, 7},   {5, 7},  {6, 8},  {8, 10}, {10, 12},
    };
    ItemList items;
    for (int strength = 3; strength <= 25; ++strength) {
        const auto& [hit, damage] = bonuses[strength - 3];
        // The class must be Warrior, or another with the strength limit 25; under a limit of 20
        // the strengths 21 to 25 would all give the bonuses of 20. The empty list and slots keep
        // items out of the result.
        const StatTotals totals =
            RecalculateStats(Warrior, {strength, 13, 13, 13, 13, 13, 13}, SlotItemNames(), items);
        EXPECT_EQ(totals.ResultHR, "HR=" + std::to_string(hit + 2)) << "ST " << strength;
        EXPECT_EQ(totals.ResultDR, "DR=" + std::to_string(damage)) << "ST " << strength;
    }
}

// The counted value comes first, and the original follows in parentheses only if it was changed.
// For 1 against a limit of 0 the result is "3(1)": a value raised to 3 is not then cut to the
// limit.
TEST(FormatStatWithCap, TheFloorComesBeforeTheLimit) {
    const std::vector<std::tuple<long long, int, std::string>> cases = {
        {2, 20, "3(2)"},    {-5, 20, "3(-5)"}, {3, 20, "3"},   {20, 20, "20"},
        {21, 20, "20(21)"}, {25, 25, "25"},    {1, 0, "3(1)"}, {4000000000, 20, "20(4000000000)"},
    };
    for (const auto& [value, limit, text] : cases)
        EXPECT_EQ(FormatStatWithCap(value, limit), text) << value << " against " << limit;
}

// Zero needs its plus because labels such as "SvSp+0" and "HP=base+0" show a sign even without a
// change.
TEST(FormatSigned, ZeroAndPositiveCarryAPlus) {
    EXPECT_EQ(FormatSigned(0), "+0");
    EXPECT_EQ(FormatSigned(7), "+7");
    EXPECT_EQ(FormatSigned(-10), "-10");
}

// Four letters, a sign character taken whatever it is, then the number; the sign alone when
// no whole number follows.
TEST(ParseSignedTail, SignTimesTheNumberOrTheSignAlone) {
    // Only "+" counts as plus; any other fifth character, or none, means minus. In "SvRo3" the 3
    // is taken as the sign and nothing follows, which gives -1. "+2147483648" does not fit 32
    // bits, so it is no number and the plus alone gives 1, whereas "--2147483648" is minus times
    // the smallest 32-bit number and needs the 64-bit result.
    const std::vector<std::pair<std::string, long long>> cases = {
        {"SvSp-10", -10},
        {"SvSp+3", 3},
        {"SvBr+0", 0},
        {"SvPo+", 1},
        {"SvPo-", -1},
        {"SvPa", -1},
        {"SvRo+2a", 1},
        {"SvRo3", -1},
        {"SvSp*12", -12},
        {"SvSp+2147483648", 1},
        {"SvSp--2147483648", 2147483648},
    };
    for (const auto& [word, value] : cases)
        EXPECT_EQ(ParseSignedTail(word), value) << word;
}

} // namespace
