/*
 * Runs the suggest verb for one character and a handful of items, and checks the table it prints
 * of current and suggested equipment and totals. The fixture writes both data files before each
 * test, and Run clears the streams so that each check sees one run. ChangedLines cuts the table
 * down to its marked rows, which lets a test state the whole difference without listing the slots
 * that stay as they are.
 */
#include "app/cli/cli_verbs.h"

#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A Warrior (ST 18) wearing a ruby ring and a plain ring; the mage's ring is not for him.
const std::string Characters =
    "Conan|3|2|18|13|13|13|13|13|13||a ruby ring|a plain ring" + std::string(25, '|') + "\r\n";

// After the name, the sixth number adds to HR, the seventh to DR and the tenth to ST. With the
// default weights hr=1 and dr=2 the emerald ring is worth 2 + 2 * 1 = 4, the ruby ring 3 and the
// plain ring 1, so the plain one gives way. The mage's ring would be worth 2 * 5 = 10 and win a
// slot if "anti-warrior" did not rule it out.
const std::string Items =
    "finger | a mage's ring  |  |  |  |  |  |  | 5 |  |  |  |  |  |  |  |  |  |  |  |  | "
    "anti-warrior | \r\n"
    "finger | an emerald ring  | 30 |  |  |  |  | 2 | 1 |  |  |  |  |  |  |  |  |  |  |  |  |  | "
    "\r\n"
    "finger | a ruby ring  |  |  |  |  |  | 3 |  |  |  |  |  |  |  |  |  |  |  |  |  |  | \r\n"
    "finger | a plain ring  |  |  |  |  |  | 1 |  |  |  |  |  |  |  |  |  |  |  |  |  |  | \r\n"
    "waist | a belt of giants  |  |  |  |  |  |  |  |  |  | 8 |  |  |  |  |  |  |  |  |  |  | \r\n"
    "hands | gloves of slaying  |  |  |  |  |  |  | 2 |  |  |  |  |  |  |  |  |  |  |  |  |  | "
    "\r\n";

class CliSuggestTest : public testing::Test {
protected:
    void SetUp() override {
        folder.Write("Orv_Char.txt", Characters);
        folder.Write("Orv_Item.txt", Items);
    }

    int Run(std::vector<std::string> arguments) {
        out.str("");
        err.str("");
        const CliContext context{folder.Path(), out, err};
        return RunSuggest(context, arguments);
    }

    // The lines of the output that a "*" marks as changed.
    std::string ChangedLines() const {
        std::istringstream lines(out.str());
        std::string changed;
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("* "))
                changed += line + "\n";
        return changed;
    }

    TemporaryFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(CliSuggestTest, PrintsEachSlotAndTotalBesideTheCurrentOnes) {
    EXPECT_EQ(Run({"Conan"}), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(out.str().starts_with("  slot        current       suggested\n"
                                      "  light       -             -\n"
                                      "  finger      a ruby ring   a ruby ring\n"
                                      "* finger      a plain ring  an emerald ring\n"
                                      "  neck        -             -\n"))
        << out.str();
    // The belt raises ST from 18 to 26, printed as 25(26) because the total stops at 25. HR and DR
    // gain from the higher ST as well as from the items. The scores follow from the weights: 8 + 2
    // * 4 = 16 before and 17 + 2 * 15 = 47 after.
    EXPECT_EQ(ChangedLines(), "* finger      a plain ring  an emerald ring\n"
                              "* hands       -             gloves of slaying\n"
                              "* waist       -             a belt of giants\n"
                              "* ST=18           ST=25(26)\n"
                              "* HR=8            HR=17\n"
                              "* DR=4            DR=15\n"
                              "* score=16        score=47\n");
    EXPECT_TRUE(out.str().ends_with("weights: hr=1,dr=2,hp=0.1,mp=0.1\n")) << out.str();
    // The character file is not changed.
    EXPECT_EQ(folder.Read("Orv_Char.txt"), Characters);
}

TEST_F(CliSuggestTest, KeptSlotsWeightsAndMaxLevel) {
    // "$14" is 20, read as the item file reads its numbers.
    EXPECT_EQ(Run({"Conan", "--keep", "3", "--max-level", "$14", "--weights", "DR=+1,st=0.5"}), 0);
    // Light is slot 1, so slot 3 is the second finger, with the plain ring; level 30 bars the
    // emerald ring from the other finger. The weights given replace all the defaults, so HR
    // changes without entering the score: 0.5 * 18 + 4 = 13 before, 0.5 * 25 + 14 = 26.5 after,
    // with ST counted as 25 and not 26.
    EXPECT_EQ(ChangedLines(), "* hands       -             gloves of slaying\n"
                              "* waist       -             a belt of giants\n"
                              "* ST=18           ST=25(26)\n"
                              "* HR=8            HR=16\n"
                              "* DR=4            DR=14\n"
                              "* score=13        score=26.5\n");
    EXPECT_NE(out.str().find("  finger      a plain ring  a plain ring (kept)\n"),
              std::string::npos)
        << out.str();
    // Weight names are taken in either letter case and a number may have a plus sign; this line
    // prints them in lower case and puts st before dr, whatever order they were typed in.
    EXPECT_TRUE(out.str().ends_with("weights: st=0.5,dr=1\n")) << out.str();
}

TEST_F(CliSuggestTest, WrongArgumentsAreUsageErrors) {
    // Some values are well formed but out of range: 1e308 is a finite double far above 1000000,
    // and 2147483648 is one more than a 32-bit int holds. An unknown profile has status 2 like the
    // rest, but its message begins with the program's name alone, without the verb.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"Nobody"}, "orv-cli: no profile named 'Nobody'\n"},
        {{}, "orv-cli suggest: PROFILE is required\n"},
        {{"Conan", "--weights", "dr=x"},
         "orv-cli suggest: --weights: weight 'dr=x': 'x' is not a decimal number\n"},
        {{"Conan", "--weights", "ac=1"}, "orv-cli suggest: --weights: weight 'ac=1': no total"},
        {{"Conan", "--keep", "fingers"},
         "orv-cli suggest: --keep: slot 'fingers': neither a slot number from 1 to 27 nor a "
         "slot name\n"},
        {{"Conan", "--weights", "hr=nan"},
         "orv-cli suggest: --weights: weight 'hr=nan': 'nan' is not a number from -1000000 to "
         "1000000\n"},
        {{"Conan", "--weights", "dr=1e308"},
         "orv-cli suggest: --weights: weight 'dr=1e308': '1e308' is not a number"},
        {{"Conan", "--weights", ""},
         "orv-cli suggest: --weights: weight '': write it as NAME=NUMBER\n"},
        {{"Conan", "--weights", "hr=1,hr=2"},
         "orv-cli suggest: --weights: weight 'hr=2': HR has a weight already\n"},
        {{"Conan", "--max-level", "-1"}, "orv-cli suggest: --max-level takes 1 to 2147483647\n"},
        {{"Conan", "--max-level", "0"}, "orv-cli suggest: --max-level takes 1 to 2147483647\n"},
        {{"Conan", "--max-level", "abc"}, "orv-cli suggest: --max-level takes 1 to 2147483647\n"},
        {{"Conan", "--max-level", "2147483648"},
         "orv-cli suggest: --max-level takes 1 to 2147483647\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.arguments), 2) << c.message;
        // Only the start is compared, as several messages above are given just up to the part that
        // matters.
        EXPECT_TRUE(err.str().starts_with(c.message)) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

} // namespace
