/*
 * Runs the lookup verb on an item file in a temporary folder and checks its status, output and
 * messages. SetUp writes the fixture's items before each test; a test may replace that file before
 * it calls Run, as the UTF-8 one does. Run does not clear the streams, so the text of several
 * calls in one test adds up.
 */
#include "app/cli/cli_verbs.h"

#include "core/lookup/item_lookup.h"
#include "core/store/item_file.h"
#include "tests/support/lookup_fixture.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class CliLookupTest : public testing::Test {
protected:
    void SetUp() override {
        ItemList items("en_US");
        FillLookupFixture(items);
        WriteItemFile(folder.File(ItemFileName), items);
    }

    int Run(std::vector<std::string> arguments) {
        const CliContext context{folder.Path(), out, err};
        return RunLookup(context, arguments);
    }

    TemporaryFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(CliLookupTest, PrintsTheTextFormWithUnixLineEnds) {
    EXPECT_EQ(Run({"2.long sword"}), 0);
    EXPECT_EQ(out.str(), "a long sword of flame (weapon) :  Lv=20 DAM=3-9 \n\n\n");
}

// Game text is Windows-1252; the reply is printed in UTF-8, as orv-lookup prints it.
TEST_F(CliLookupTest, PrintsTheReplyInUtf8) {
    ItemList items("en_US");
    // The last letter of the word is written \x65 because a hex escape takes in the hex digits
    // after it: "\xe9e" would be read as one escape.
    items.Add("* | an \xe9p\xe9\x65 \x80  | 3 |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  | "
              " |  | ");
    WriteItemFile(folder.File(ItemFileName), items);
    EXPECT_EQ(Run({"\xe9p\xe9\x65"}), 0);
    EXPECT_EQ(out.str(), "an \xc3\xa9p\xc3\xa9\x65 \xe2\x82\xac (weapon) :  Lv=3 \n\n\n");
}

TEST_F(CliLookupTest, NothingFoundPrintsTheApologyAndFails) {
    EXPECT_EQ(Run({"no such thing"}), 1);
    EXPECT_EQ(out.str(), std::string(NoInformationReply) + "\n");
}

TEST_F(CliLookupTest, ACommandWithoutLinesPrintsNothing) {
    // One empty command is a lookup that fails, status 1; no command at all is a usage error,
    // status 2.
    EXPECT_EQ(Run({""}), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(Run({}), 2);
}

TEST_F(CliLookupTest, ACommandLongerThanATypedLineIsAUsageError) {
    EXPECT_EQ(Run({std::string(100000, 'a')}), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("at most 4096 characters"), std::string::npos) << err.str();
}

} // namespace
