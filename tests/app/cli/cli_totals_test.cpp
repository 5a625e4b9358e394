/*
 * Checks the two verbs that read the character file: one prints the profile names, the other a
 * profile's slots and computed totals. The fixture writes no files by itself, since their absence
 * is one of the cases, so each test first puts what it needs into the folder. Run takes the verb
 * as a function pointer and clears both streams before the call.
 */
#include "app/cli/cli_verbs.h"

#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// Two profiles: a Warrior wearing a ring on both fingers, a sword, a cap and a lost amulet,
// then an empty-handed Mage.
const std::string Characters =
    "Conan|3|2|18|13|13|13|13|13|13||a gold ring|a gold ring|an amulet||||a cap" +
    std::string(10, '|') + "|a long sword" + std::string(8, '|') + "\r\n" +
    "Thulsa|0|1|13|13|13|13|13|13|13|\r\n";

// The amulet that Conan wears is left out on purpose, so that one slot names an item the list does
// not know. The sword's type is "*", the type that the lookup reply prints as weapon.
const std::string Items =
    "finger | a gold ring  |  |  |  |  |  | 1 |  | 10 |  | 2 |  |  |  |  |  |  |  |  |  |  | "
    "SvSp-2 ResFire sanctuary\r\n"
    "* | a long sword  | 10 |  |  | 2 | 8 | 2 | 3 |  |  |  |  |  |  |  |  |  |  |  |  |  | "
    "slash\r\n"
    "head | a cap  | 1 | 3 |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  | \r\n";

class CliCharacterTest : public testing::Test {
protected:
    int Run(int (*verb)(const CliContext&, CliArguments), std::vector<std::string> arguments) {
        out.str("");
        err.str("");
        const CliContext context{folder.Path(), out, err};
        return verb(context, arguments);
    }

    TemporaryFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(CliCharacterTest, ProfilesPrintsTheNamesInFileOrder) {
    folder.Write("Orv_Char.txt", "Thulsa|0\r\n Conan |3\r\n\r\nConan|1\r\n");
    EXPECT_EQ(Run(RunProfiles, {}), 0);
    // Spaces around a name are trimmed, the blank line counts as a profile without a name, and the
    // second Conan is kept: four lines in, four lines out.
    EXPECT_EQ(out.str(), "Thulsa\nConan\n\nConan\n");
    EXPECT_EQ(Run(RunProfiles, {"extra"}), 2);
}

// Without a character file the window shows the default profile, and so does orv-cli; neither
// verb creates the file.
TEST_F(CliCharacterTest, WithoutACharacterFileTheDefaultProfileShows) {
    EXPECT_EQ(Run(RunProfiles, {}), 0);
    EXPECT_EQ(out.str(), "(no name)\n");
    EXPECT_EQ(Run(RunTotals, {"(no name)"}), 0);
    // The default profile can be asked for by the name that is printed for it, and its attributes
    // start at 13.
    EXPECT_NE(out.str().find("\nST=13\nDE=13\n"), std::string::npos) << out.str();
    EXPECT_FALSE(std::filesystem::exists(folder.File("Orv_Char.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("Orv_Item.txt")));
}

TEST_F(CliCharacterTest, TotalsOfTheFirstProfilePrintSlotsThenResults) {
    folder.Write("Orv_Char.txt", Characters);
    folder.Write("Orv_Item.txt", Items);
    // Without an argument the first profile in the file is taken, here Conan.
    EXPECT_EQ(Run(RunTotals, {}), 0);
    EXPECT_EQ(err.str(), "");
    // Each slot has its line, even when empty. The unknown amulet gets "(?)", and the cap has no
    // brackets because it gives none of the bonuses shown there. Both rings count: ST is 18 + 2 +
    // 2 = 22, SvSp is -2 - 2 = -4 and HP is base + 20. ResFire and sanctuary are listed once
    // although both rings carry them. Items give only 4 of HR 11 (1 + 1 + 2) and 3 of DR 10; the
    // other 7 of each do not come from an item's own HR or DR.
    EXPECT_EQ(out.str(), "light:\n"
                         "finger: a gold ring (HR+1 HP+10 ST+2 SvSp-2 ResFire sanctuary)\n"
                         "finger: a gold ring (HR+1 HP+10 ST+2 SvSp-2 ResFire sanctuary)\n"
                         "neck: an amulet (?)\n"
                         "neck:\n"
                         "body:\n"
                         "body:\n"
                         "head: a cap\n"
                         "legs:\n"
                         "feet:\n"
                         "hands:\n"
                         "arms:\n"
                         "shield:\n"
                         "about:\n"
                         "about:\n"
                         "waist:\n"
                         "wrist:\n"
                         "wrist:\n"
                         "wield: a long sword (HR+2 DR+3)\n"
                         "dual wield:\n"
                         "hold:\n"
                         "ears:\n"
                         "eyes:\n"
                         "back:\n"
                         "face:\n"
                         "ankle:\n"
                         "ankle:\n"
                         "\n"
                         "ST=22\n"
                         "DE=13\n"
                         "CO=13\n"
                         "IN=13\n"
                         "WI=13\n"
                         "LK=13\n"
                         "CH=13\n"
                         "HR=11\n"
                         "DR=10\n"
                         "SvSp-4\n"
                         "SvBr+0\n"
                         "SvPo+0\n"
                         "SvPa+0\n"
                         "SvRo+0\n"
                         "HP=base+20\n"
                         "MP=base+0\n"
                         "ResFire\n"
                         "sanctuary\n");
}

TEST_F(CliCharacterTest, TotalsOfANamedProfile) {
    folder.Write("Orv_Char.txt", Characters);
    folder.Write("Orv_Item.txt", Items);
    EXPECT_EQ(Run(RunTotals, {"Thulsa"}), 0);
    // Thulsa's record ends before the slots, and the missing fields read as empty slots.
    EXPECT_NE(out.str().find("\nfinger:\nfinger:\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\n\nST=13\n"), std::string::npos) << out.str();
    // HR is 2 with nothing worn, so a total need not start from zero.
    EXPECT_NE(out.str().find("\nHR=2\nDR=0\n"), std::string::npos) << out.str();
}

TEST_F(CliCharacterTest, TotalsOfAnUnknownProfileIsAnInputError) {
    folder.Write("Orv_Char.txt", Characters);
    // Profile names are case-sensitive. An unknown one gives status 2, as wrong usage does, and
    // not the 1 of an item that is not found.
    EXPECT_EQ(Run(RunTotals, {"conan"}), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "orv-cli: no profile named 'conan'\n");
    EXPECT_EQ(Run(RunTotals, {"Conan", "Thulsa"}), 2);
}

TEST_F(CliCharacterTest, AnUnreadableCharacterFileIsAnError) {
    // A directory under the file's name exists but cannot be read as a file, which sets this case
    // apart from the missing file that yields the default profile.
    std::filesystem::create_directory(folder.File("Orv_Char.txt"));
    EXPECT_THROW(Run(RunProfiles, {}), std::exception);
    EXPECT_THROW(Run(RunTotals, {}), std::exception);
}

} // namespace
