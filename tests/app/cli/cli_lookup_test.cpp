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

// A command typed in a UTF-8 terminal, or pasted from a reply, is read as UTF-8; text that is no
// UTF-8 is taken as the item file's bytes.
TEST_F(CliLookupTest, ACommandInUtf8FindsTheItemFilesWindows1252) {
    ItemList items("en_US");
    items.Add(
        "finger | a caf\xe9 ring \x80  | 3 |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  "
        "|  |  | ");
    WriteItemFile(folder.File(ItemFileName), items);
    const std::string reply = "a caf\xc3\xa9 ring \xe2\x82\xac (finger) :  Lv=3 \n\n\n";
    for (const char* command :
         {"caf\xc3\xa9 ring", "caf\xe9 ring", "\xe2\x82\xac", "a caf\xc3\xa9 ring \xe2\x82\xac"}) {
        out.str("");
        EXPECT_EQ(Run({command}), 0) << command;
        EXPECT_EQ(out.str(), reply) << command;
    }
    // A character Windows-1252 cannot hold becomes "?", as the window's lookup service takes it.
    EXPECT_EQ(Run({"caf\xc3\xa9 \xd0\x96"}), 1);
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

// The limit counts characters, as the window's lookup service does, not the bytes of UTF-8.
TEST_F(CliLookupTest, ACommandLongerThanATypedLineIsAUsageError) {
    std::string longest;
    for (int i = 0; i < 4096; ++i)
        longest += "\xc3\xa9";
    EXPECT_EQ(Run({longest}), 1);
    EXPECT_EQ(Run({longest + "a"}), 2);
    EXPECT_EQ(Run({std::string(100000, 'a')}), 2);
    EXPECT_EQ(err.str(), "orv-cli lookup: COMMAND: a lookup command holds at most 4096 characters\n"
                         "Run with --help for more information.\n"
                         "orv-cli lookup: COMMAND: a lookup command holds at most 4096 characters\n"
                         "Run with --help for more information.\n");
}

} // namespace
