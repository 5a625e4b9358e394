#include "core/character/profile_record.h"

#include "core/character/profile_list.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

size_t Separators(const std::string& record) {
    return static_cast<size_t>(std::count(record.begin(), record.end(), '|'));
}

TEST(ProfileRecord, TheDefaultProfileStoredHas37FieldsEndingIn27EmptySlots) {
    const Profile profile = ParseProfileRecord(DefaultProfileRecord);
    EXPECT_EQ(profile.Name, "(no name)");
    EXPECT_EQ(profile.ClassIndex, NoSelection);
    EXPECT_EQ(profile.AlignmentIndex, NoSelection);
    EXPECT_EQ(profile.Stats, (BaseStats{13, 13, 13, 13, 13, 13, 13}));
    EXPECT_EQ(profile.Slots, SlotItemNames());

    EXPECT_EQ(FormatProfileRecord(profile),
              "(no name)|-1|-1|13|13|13|13|13|13|13" + std::string(27, '|'));
}

TEST(ProfileRecord, AWholeRecordReadsAndWritesBackTheSame) {
    std::string record = "Conan|3|2|23|3|18|4|17|5|16";
    for (int slot = 1; slot <= EquipmentSlotCount; ++slot)
        record += slot % 9 == 1 ? "|item " + std::to_string(slot) : "|";
    const Profile profile = ParseProfileRecord(record);
    EXPECT_EQ(profile.Name, "Conan");
    EXPECT_EQ(profile.ClassIndex, 3);
    EXPECT_EQ(profile.AlignmentIndex, 2);
    EXPECT_EQ(profile.Stats, (BaseStats{23, 3, 18, 4, 17, 5, 16}));
    EXPECT_EQ(profile.Slots[0], "item 1");
    EXPECT_EQ(profile.Slots[9], "item 10");
    EXPECT_EQ(profile.Slots[18], "item 19");
    EXPECT_EQ(profile.Slots[26], "");
    EXPECT_EQ(FormatProfileRecord(profile), record);
}

// Missing fields read as 0 and empty: a blank line is a Mage, Good, with every statistic at 3.
TEST(ProfileRecord, ABlankLineIsAMageOfGoodAlignmentWithAllStatisticsAt3) {
    const Profile profile = ParseProfileRecord("");
    EXPECT_EQ(profile.Name, "");
    EXPECT_EQ(profile.ClassIndex, 0);
    EXPECT_EQ(profile.AlignmentIndex, 0);
    EXPECT_EQ(profile.Stats, (BaseStats{3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(profile.Slots, SlotItemNames());
}

// Shown as the panel shows them, and so written back at the next store.
TEST(ProfileRecord, ValuesOutsideTheirListsAndRangesAreCorrected) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a|10|3|24|19|2|-4|x|18|3", "a|-1|-1|23|18|3|3|3|18|3"},
        {"b|-2|-1|2|0|99|3|18|13|13", "b|-1|-1|3|3|18|3|18|13|13"},
        {"c|9|2|23|18|18|18|18|18|18", "c|9|2|23|18|18|18|18|18|18"},
        {"d| 4 | 1 |\t12\t|13|13|13|13|13|13", "d|4|1|12|13|13|13|13|13|13"},
    };
    for (const auto& [record, corrected] : cases)
        EXPECT_EQ(FormatProfileRecord(ParseProfileRecord(record)), corrected + std::string(27, '|'))
            << record;
}

// A "|" or a line break in a name would break the record when the file is read again; each
// becomes a space, and blanks at either end stay until the next start reads the name trimmed.
TEST(TypedProfileName, SeparatorsAndLineBreaksBecomeSpaces) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Conan", "Conan"},           {"", ""},
        {"  my hero ", "  my hero "}, {"a|b", "a b"},
        {"|x\r\ny|", " x  y "},       {"new\nline", "new line"},
    };
    for (const auto& [typed, name] : cases)
        EXPECT_EQ(TypedProfileName(typed), name) << typed;

    Profile profile = ParseProfileRecord(DefaultProfileRecord);
    profile.Name = TypedProfileName(" Con|an\r");
    profile.Slots[5] = "a robe";
    const std::string record = FormatProfileRecord(profile);
    EXPECT_EQ(Separators(record), 36u);
    EXPECT_EQ(record.find_first_of("\r\n"), std::string::npos);
    const Profile readAgain = ParseProfileRecord(record);
    EXPECT_EQ(readAgain.Name, "Con an");
    EXPECT_EQ(readAgain.Slots[5], "a robe");
}

// Whatever the texts hold, a formatted record has its 37 fields on one line.
TEST(ProfileRecord, SlotTextsCannotBreakTheRecordEither) {
    Profile profile;
    profile.Slots[0] = "a|torch";
    profile.Slots[26] = "an\r\nanklet";
    const std::string record = FormatProfileRecord(profile);
    EXPECT_EQ(Separators(record), 36u);
    EXPECT_EQ(record.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(ParseProfileRecord(record).Slots[0], "a torch");
    EXPECT_EQ(ParseProfileRecord(record).Slots[26], "an  anklet");
}

} // namespace
