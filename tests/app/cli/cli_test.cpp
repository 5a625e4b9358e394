/*
 * Runs the list and summary verbs by name through the table that CliVerbs returns, on an item file
 * in a temporary folder. The tests cover sorted output, a missing or unreadable file, and wrong
 * usage. Statuses are told apart throughout: 0 for success, 1 for an item not found, 2 for wrong
 * arguments.
 */
#include "app/cli/cli_verbs.h"

#include "core/platform/instance_lock.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

class CliVerbsTest : public ::testing::Test {
protected:
    void WriteItems(const std::string& text) { folder_.Write("Orv_Item.txt", text); }

    int Run(const char* verb, std::vector<std::string> arguments) {
        out_.str("");
        err_.str("");
        const CliContext context{folder_.Path(), out_, err_};
        for (const CliVerb& candidate : CliVerbs())
            if (std::string(candidate.name) == verb)
                return candidate.run(context, CliArguments(arguments));
        // An unknown name fails the test here, and -1 is a status that no test expects.
        ADD_FAILURE() << "no verb " << verb;
        return -1;
    }

    TemporaryFolder folder_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(CliVerbsTest, ListPrintsTheItemsInListOrder) {
    WriteItems("weapon | sword  | 5\r\narmor | cap  | 1\r\n");
    EXPECT_EQ(Run("list", {}), 0);
    EXPECT_EQ(out_.str(), "armor | cap  | 1\nweapon | sword  | 5\n");
}

TEST_F(CliVerbsTest, ListOfMissingFileIsEmptyAndWrongUsageIsStatus2) {
    // A missing item file counts as an empty list, unlike one that exists and cannot be read,
    // which throws.
    EXPECT_EQ(Run("list", {}), 0);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(Run("list", {"extra"}), 2);
}

TEST_F(CliVerbsTest, ListPrintsTheSameAtEveryJobCount) {
    std::string text;
    // Each of 20011 items twice, once with a capital letter.
    for (int i = 0; i < 2 * 20011; ++i) {
        // 7919 and 20011 have no common factor, so i runs through all the items in scattered
        // order, then through them again from i = 20011. As 20011 is odd, the second pass meets
        // each item with the other parity: item 0 is "band 0" at i = 0 and "Band 0" at i = 20011.
        const int item = i * 7919 % 20011;
        text += (i % 2 ? "ring | Band " : "ring | band ") + std::to_string(item) + "  | " +
                std::to_string(item % 5) + "\r\n";
    }
    WriteItems(text);
    ASSERT_EQ(Run("list", {"--jobs", "1"}), 0);
    const std::string printed = out_.str();
    // Names that differ only in case become one item, so half of the 40022 records remain.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 20011);
    for (const char* jobs : {"2", "3", "8"}) {
        ASSERT_EQ(Run("list", {"--jobs", jobs}), 0);
        EXPECT_EQ(out_.str(), printed) << jobs << " jobs";
    }
    EXPECT_EQ(Run("list", {"--jobs", "0"}), 2);
}

TEST_F(CliVerbsTest, SummaryOfFoundItem) {
    WriteItems("weapon | sword  | 5 |  |  | 2 | 8\r\n");
    EXPECT_EQ(Run("summary", {"weapon", "sword"}), 0);
    EXPECT_EQ(out_.str(), "sword (weapon) :  Lv=5 DAM=2-8 \n");
    EXPECT_EQ(err_.str(), "");
}

TEST_F(CliVerbsTest, SummaryOfMissingItemFailsWithMessage) {
    WriteItems("weapon | sword  | 5\r\n");
    // Unlike the list's merging of duplicates, this search is case-sensitive: "Sword" does not
    // find "sword".
    EXPECT_EQ(Run("summary", {"weapon", "Sword"}), 1);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), "orv-cli: no item of type 'weapon' named 'Sword'\n");
    EXPECT_EQ(Run("summary", {"weapon"}), 2);
}

TEST_F(CliVerbsTest, UnreadableItemFileIsAnError) {
    std::filesystem::create_directory(folder_.File("Orv_Item.txt"));
    EXPECT_THROW(Run("list", {}), std::exception);
}

} // namespace
