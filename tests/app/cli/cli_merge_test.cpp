/*
 * Checks the merge verb by its status, its two output streams and the item file it leaves in a
 * temporary folder. RunMergeVerb wraps one call and hands back copies of the streams' text; the
 * last test calls RunMerge itself, because an exception would leave the helper with nothing to
 * return.
 */
#include "app/cli/cli_verbs.h"
#include "core/store/item_record.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include <sys/stat.h>

namespace {

struct CliRun {
    int status;
    std::string out, err;
};

CliRun RunMergeVerb(const TemporaryFolder& folder, const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const CliContext context{folder.Path(), out, err, false};
    const int status = RunMerge(context, arguments);
    return {status, out.str(), err.str()};
}

const std::string Greaves =
    "legs | iron greaves  | 15 | 7 | | | | | | | | | | | | | | | | 20 | 400 | metal |";
const std::string BetterGreaves =
    "legs | iron greaves  | 12 | 9 | | | | | | | | | | | | | | | | 20 | 400 | metal |";
const std::string Hat = NewItemRecord("head", "hat");

TEST(CliMerge, WritesTheItemFileAndPrintsTheChangedRecordsAndTheCounts) {
    TemporaryFolder folder;
    folder.Write("Orv_Item.txt", Greaves + "\r\n");
    const std::string other = folder.Write(
        "friend.txt",
        "legs | iron greaves  | 12 | 9 | | | | | | | | | | | | | | | | 25 | 900 | glow |\r\n" +
            Hat + "\r\nnot a record\r\n" + Hat + "\r\n");
    const CliRun run = RunMergeVerb(folder, {other});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, Hat + "\n" + BetterGreaves + "\n1 added, 1 improved, 1 left\n");
    EXPECT_EQ(run.err, "orv-cli: " + other + ", line 3: 1 field where a record has 23; skipped\n");
    EXPECT_EQ(folder.Read("Orv_Item.txt"), Hat + "\r\n" + BetterGreaves + "\r\n");
}

TEST(CliMerge, AMergeThatChangesNothingLeavesTheItemFileAlone) {
    TemporaryFolder folder;
    const std::string itemFile = folder.Write("Orv_Item.txt", Greaves + "\n");
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(itemFile, longAgo);
    struct stat before {};
    ASSERT_EQ(stat(itemFile.c_str(), &before), 0);
    const std::string same = folder.Write("same.txt", Greaves + "\r\n");
    const CliRun run = RunMergeVerb(folder, {same});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "0 added, 0 improved, 1 left\n");
    struct stat after {};
    ASSERT_EQ(stat(itemFile.c_str(), &after), 0);
    // A save that puts a new file in place of the old one shows in the inode, and one that writes
    // into the old file shows in its time, which was set a day back so that even an immediate
    // write differs.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(std::filesystem::last_write_time(itemFile), longAgo);
}

TEST(CliMerge, AFileThatCannotBeReadWholeWritesNothing) {
    TemporaryFolder folder;
    folder.Write("Orv_Item.txt", Greaves + "\n");
    const std::string good = folder.Write("good.txt", Hat + "\r\n");
    // The length of 3 is needed, as the string would otherwise end before the zero byte.
    const std::string binary = folder.Write("binary.txt", std::string("\x01\x00\x02", 3));
    std::ostringstream out, err;
    const CliContext context{folder.Path(), out, err, false};
    EXPECT_THROW(RunMerge(context, std::vector<std::string>{good, binary}), std::exception);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(folder.Read("Orv_Item.txt"), Greaves + "\n");
}

} // namespace
