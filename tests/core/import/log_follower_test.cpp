// Following a log the game client writes: the poll step driven directly, the log written in
// pieces between polls.

#include "core/base/orv_error.h"
#include "core/import/log_follower.h"
#include "core/store/item_record.h"
#include "core/store/save_schedule.h"
#include "tests/support/import_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace {

const std::string Hat = "head | hat  | 0 | | | | | | | | | | | | | | | | | 0 | 0 |  |";
const std::string Cape = "about | cape  | 7 | | | | | | | | | | | | | | | | | 3 | 40 |  |";
const std::string HatBlock = "Object 'a hat' is an armor, with wear location:  head\n\n";
const std::string CapeBlock = "Object 'a cape' is an armor, with wear location:  about\n"
                              "Its weight is 3, value is 40, and level is 7.\n\n";
const std::string ApronBlock = "Object 'an apron' is an armor, with wear location:  body\n\n";

// The log's path is made from the folder, so the folder has to be declared before it. The file
// exists and is empty before a follower is made.
struct FollowBench : ImportBench {
    TemporaryFolder folder;
    std::string log = folder.Write("game.log", "");

    // The stream is a temporary that is closed at the end of the statement, so the bytes are in
    // the file before the next poll. Append mode leaves what is there in place, as a client that
    // goes on writing does.
    void Append(const std::string& bytes) const {
        std::ofstream(log, std::ios::binary | std::ios::app) << bytes;
    }
};

TEST(LogFollower, TakesABlockOnceTheLineThatEndsItHasCome) {
    FollowBench bench;
    // With false the follower begins at the log's end, with true at its start; on this empty log
    // both are the same place.
    LogFollower follower(bench.log, bench.import, false);
    // The pieces break inside a word, after a full line and between CR and LF. A part without its
    // line feed must be kept for the next poll and joined to what follows, or "wear loc" and
    // "ation" would never make a wear location.
    const struct {
        std::string piece;
        std::vector<std::string> records;
    } steps[] = {
        {"<100hp>Object 'a cape' is an armor, with wear loc", {}},
        {"ation:  about\r\nIts weight is 3, value is 40, and level is 7.\r\n", {}},
        {"\r", {}}, // the empty line, its line end still to come
        {"\n", {Cape}},
        {"Object 'a hat' is an armor, with wear location:  head\n\n", {Cape, Hat}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.piece);
        bench.Append(step.piece);
        follower.Poll();
        EXPECT_EQ(bench.Records(), step.records);
    }
    // A poll with nothing new in the log must neither repeat a block nor count one again.
    follower.Poll();
    EXPECT_EQ(bench.import.ImportUpdateCount(), 2);
    EXPECT_EQ(bench.Row(1), Cape);
    EXPECT_EQ(bench.Row(2), Hat);
}

// The window may change the list between two polls: a block open then is on no position.
TEST(LogFollower, AListChangedBetweenPollsWhileABlockIsOpenTakesTheBlockIntoItsRecord) {
    FollowBench bench;
    bench.items.Add(Cape);
    bench.items.Add(Hat);
    LogFollower follower(bench.log, bench.import, false);
    bench.Append("<95hp>Object 'a hat' is an armor, with wear location:  head\n");
    // This poll reads the header and leaves the hat's block open, with the hat at position 1 of
    // the list.
    follower.Poll();
    const std::string armlets = NewItemRecord("arms", "armlets");
    // The armlets take position 1 and the hat moves to 2. A position remembered from the poll
    // before would now put the armour class into the armlets.
    bench.items.Add(armlets); // between the cape and the hat
    // The prompt has no line end yet, so the block stays open; the line feed appended next makes
    // it an empty line.
    bench.Append("Armor class is 4.\n<95hp>");
    follower.Poll();
    bench.Append("\n");
    follower.Poll();
    std::string betterHat = Hat;
    SetField(betterHat, FieldAC, "4");
    EXPECT_EQ(bench.Records(), (std::vector<std::string>{Cape, armlets, betterHat}));
}

// From its end, what the log held is not read, nor the rest of a line being written there.
TEST(LogFollower, FromTheEndReadsOnlyWhatComesAfter) {
    FollowBench bench;
    bench.Append(HatBlock + "Object 'a cape' is an ar");
    LogFollower follower(bench.log, bench.import, false);
    // The first part completes the header whose beginning was skipped, so it must not be taken as
    // a line of its own, and the empty line after it has no block to end. The cape can come from
    // the full block alone.
    bench.Append("mor, with wear location:  about\n\n" + CapeBlock);
    follower.Poll();
    EXPECT_EQ(bench.Records(), std::vector<std::string>{Cape});

    FollowBench fromStart;
    fromStart.Append(HatBlock);
    LogFollower all(fromStart.log, fromStart.import, true);
    all.Poll();
    EXPECT_EQ(fromStart.Records(), std::vector<std::string>{Hat});
}

// A truncated log is read from its start again; the block open before is dropped.
TEST(LogFollower, ATruncatedLogIsReadAgainFromItsStart) {
    FollowBench bench;
    LogFollower follower(bench.log, bench.import, true);
    bench.Append("Object 'a hat' is an armor, with wear location:  head\n");
    follower.Poll();
    // The log is now shorter than what has been read of it. The poll that follows comes before new
    // text is added, because the text appended next is longer than the lost header and the size
    // alone would no longer show the cut.
    std::filesystem::resize_file(bench.log, 0);
    follower.Poll();
    // The leading empty line would write the hat if its block were still open.
    bench.Append("\n" + CapeBlock);
    follower.Poll();
    EXPECT_EQ(bench.Records(), std::vector<std::string>{Cape});
}

// A log rewritten in place between two polls, even with as much as was read already, is read
// from its start again: the follow takes what an import of the old and then the new content
// takes.
TEST(LogFollower, ALogRewrittenInPlaceIsReadAgainFromItsStart) {
    const std::string talk(5000, '.'); // more than the first bytes kept
    const struct {
        const char* what;
        std::string before, after;
    } cases[] = {
        {"another log, longer", HatBlock + "Object 'a cape' is", ApronBlock + CapeBlock},
        {"the same start, then other lines", talk + "\n" + HatBlock + "Object 'a cape' is",
         talk + "\n" + ApronBlock + CapeBlock + HatBlock},
        {"shorter", HatBlock + CapeBlock, ApronBlock},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FollowBench bench;
        bench.Append(c.before);
        LogFollower follower(bench.log, bench.import, true);
        follower.Poll();
        std::ofstream(bench.log, std::ios::binary | std::ios::trunc) << c.after;
        follower.Poll();

        ImportBench imported;
        imported.import.ImportLog(bench.folder.Write("before.log", c.before));
        imported.import.ImportLog(bench.folder.Write("after.log", c.after));
        EXPECT_EQ(bench.Records(), imported.Records());
        EXPECT_EQ(bench.import.ImportUpdateCount(), imported.import.ImportUpdateCount());
    }
}

// A line that begins with Ctrl-Z ends the file, as in an import: its open block is dropped and
// nothing after it is read, until the log is truncated or a new file comes under its name.
TEST(LogFollower, ALineThatBeginsWithCtrlZEndsWhatIsReadOfTheFile) {
    FollowBench bench;
    const std::string log = HatBlock + "Object 'a cape' is an armor, with wear location:  about\n" +
                            "\r\x1a rest\n\n" + CapeBlock;
    bench.Append(log);
    LogFollower follower(bench.log, bench.import, true);
    follower.Poll();
    bench.Append(CapeBlock);
    follower.Poll();
    EXPECT_EQ(bench.Records(), std::vector<std::string>{Hat});
    ImportBench imported;
    imported.import.ImportLog(bench.folder.Write("copy.log", log));
    EXPECT_EQ(bench.Records(), imported.Records());

    std::filesystem::resize_file(bench.log, 0);
    follower.Poll();
    bench.Append(CapeBlock + "\x1a\n");
    follower.Poll();
    EXPECT_EQ(bench.Records(), (std::vector<std::string>{Cape, Hat}));

    std::filesystem::rename(bench.log, bench.folder.File("game.log.1"));
    bench.Append(ApronBlock);
    follower.Poll();
    EXPECT_EQ(bench.import.ImportUpdateCount(), 3);
}

// A log that has grown by more than one poll reads is read over several, each telling that more
// is there.
TEST(LogFollower, APollReadsABoundedStretchAndTellsWhetherMoreIsThere) {
    FollowBench bench;
    std::filesystem::resize_file(bench.log, 2 * LogFollower::MaxBytesPerPoll); // NULs, dropped
    bench.Append("\n" + HatBlock);
    LogFollower follower(bench.log, bench.import, true);
    EXPECT_TRUE(follower.Poll());
    EXPECT_TRUE(follower.Poll());
    EXPECT_TRUE(bench.Records().empty());
    EXPECT_FALSE(follower.Poll());
    EXPECT_EQ(bench.Records(), std::vector<std::string>{Hat});
    EXPECT_FALSE(follower.Poll());
}

// A rotation: the old file's last lines are read, its open block dropped, then the new file
// from its start.
TEST(LogFollower, ANewFileUnderTheNameIsReadFromItsStart) {
    FollowBench bench;
    LogFollower follower(bench.log, bench.import, false);
    bench.Append("Object 'a hat' is an armor, with wear location:  head\n");
    follower.Poll();
    const std::string old = bench.folder.File("game.log.1");
    std::filesystem::rename(bench.log, old);
    // The renamed file gets the empty line that completes the hat, then the cape, then a line that
    // breaks off. One poll has to read this rest before it turns to the new file.
    std::ofstream(old, std::ios::binary | std::ios::app) << "\n" << CapeBlock << "Object 'a";
    // This is the very text that would complete the broken line to "Object 'an apron'", so joining
    // the two files would add an apron to the list.
    bench.folder.Write("game.log", "n apron' is an armor, with wear location:  body\n\n");
    follower.Poll();
    EXPECT_EQ(bench.Records(), (std::vector<std::string>{Cape, Hat}));
    // The new file is followed further, but its hat is already known and brings nothing better, so
    // the count stays at the two records from the old file.
    bench.Append(HatBlock);
    follower.Poll();
    EXPECT_EQ(bench.import.ImportUpdateCount(), 2);
}

TEST(LogFollower, ALogThatHasGoneEndsTheFollowWithItsPathAndReason) {
    FollowBench bench;
    LogFollower follower(bench.log, bench.import, false);
    std::filesystem::remove(bench.log);
    // One poll fewer than the limit, and none of them may throw: a log missing for a short while
    // is put up with. The next poll reaches the limit.
    for (int poll = 1; poll < LogFollower::PollsBeforeGone; ++poll)
        follower.Poll();
    try {
        follower.Poll();
        ADD_FAILURE() << "no error";
    } catch (const OrvError& error) {
        EXPECT_EQ(error.what(), "The log " + bench.log + " has gone: No such file or directory");
    }
}

TEST(LogFollower, RefusesWhatIsNoRegularFileWithThePathAndTheReason) {
    TemporaryFolder folder;
    ImportBench bench;
    std::filesystem::create_directory(folder.File("folder"));
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a follower
    // that opened it that way would hang the test instead of refusing it.
    ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0600), 0);
    const struct {
        std::string path, reason;
    } cases[] = {
        {folder.File("missing.log"), "No such file or directory"},
        {folder.File("folder"), "it is a folder"},
        {folder.File("fifo"), "it is not a regular file"},
    };
    for (const auto& c : cases) {
        try {
            LogFollower follower(c.path, bench.import, true);
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const OrvError& error) {
            EXPECT_EQ(error.what(), "Cannot follow log " + c.path + ": " + c.reason);
        }
    }
}

TEST(LogFollower, ANumberThatDoesNotConvertIsTheImportsErrorWithTheLine) {
    FollowBench bench;
    bench.Append("talk\n");
    LogFollower follower(bench.log, bench.import, false);
    // Only the cape's header line is taken from the block, up to and with its first line feed, so
    // that a weight line with a word for its number can follow.
    bench.Append("more talk\n" + CapeBlock.substr(0, CapeBlock.find('\n') + 1) +
                 "Its weight is many, value is 40, and level is 7.\n\n");
    try {
        follower.Poll();
        ADD_FAILURE() << "no error";
    } catch (const OrvError& error) {
        EXPECT_EQ(error.what(), bench.log + ", line 4: 'many' is not a valid integer value");
    }
}

TEST(SaveSchedule, DueThirtySecondsAfterTheFirstUnsavedChange) {
    using namespace std::chrono_literals;
    SaveSchedule schedule;
    // The times are passed in, so the test waits for nothing and any starting point will do.
    const SaveSchedule::Clock::time_point start{};
    EXPECT_FALSE(schedule.Due(start + 1h));
    schedule.Changed(start);
    // A later change does not put the save off: it is due 30 seconds after the first one, not at
    // 50.
    schedule.Changed(start + 20s);
    EXPECT_FALSE(schedule.Due(start + 29s));
    EXPECT_TRUE(schedule.Due(start + 30s));
    schedule.Saved();
    EXPECT_FALSE(schedule.Unsaved());
    // After a save the count starts anew from the next change: at 60 seconds 20 have passed, at 70
    // the full 30.
    schedule.Changed(start + 40s);
    EXPECT_FALSE(schedule.Due(start + 60s));
    EXPECT_TRUE(schedule.Due(start + 70s));
}

} // namespace
