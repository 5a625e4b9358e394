#include "app/cli/cli_verbs.h"
#include "core/base/orv_error.h"
#include "core/platform/instance_lock.h"
#include "tests/support/import_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

struct CliRun {
    int status;
    std::string out, err;
};

// Each call has its own streams, so two runs in one test do not mix their output. The terminal
// flag is passed in because a string stream is no terminal.
CliRun RunImportVerb(const TemporaryFolder& folder, const std::vector<std::string>& arguments,
                     bool errIsTerminal = false) {
    std::ostringstream out, err;
    const CliContext context{folder.Path(), out, err, errIsTerminal};
    const int status = RunImport(context, arguments);
    return {status, out.str(), err.str()};
}

// The 7 in field 3 is the armor class, the one value the first test's log changes.
const std::string Greaves =
    "legs | iron greaves  | 15 | 7 | | | | | | | | | | | | | | | | 20 | 400 | metal |";

// Each changed record is printed once, as the list holds it at the end, in list order; the count
// is of the updates.
TEST(CliImport, WritesTheItemFileAndPrintsTheChangedRecordsAndTheCount) {
    TemporaryFolder folder;
    folder.Write("Orv_Item.txt", Greaves + "\r\n");
    folder.Write("Orv_Item.txt.tmp123", "left by a save that never ended");
    const std::string log = folder.Write(
        "a.log",
        "Object 'iron greaves' is an armor, with wear location:  legs\nArmor class is 9.\n\n"
        "Object 'a hat' is an armor, with wear location:  head\n\n"
        "Object 'iron greaves' is an armor, with wear location:  legs\nArmor class is 11.\n\n");
    const CliRun run = RunImportVerb(folder, {log});
    EXPECT_EQ(run.status, 0);
    const std::string greaves =
        "legs | iron greaves  | 15 | 11 | | | | | | | | | | | | | | | | 20 | 400 | metal |";
    const std::string hat = "head | hat  | 0 | | | | | | | | | | | | | | | | | 0 | 0 |  |";
    EXPECT_EQ(run.out, hat + "\n" + greaves + "\n3 updates\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(folder.Read("Orv_Item.txt"), hat + "\r\n" + greaves + "\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("Orv_Item.txt.tmp123")));
}

// Logs that change nothing leave the item file as it was, even in an order the list would not
// write it in.
TEST(CliImport, LeavesTheItemFileAloneWhenNothingChanged) {
    TemporaryFolder folder;
    const std::string hat = "head | hat  | 0 | | | | | | | | | | | | | | | | | 0 | 0 |  |";
    // The second line also ends in a bare "\n" where a written file has "\r\n", so a rewrite would
    // show in the line ends as well as in the order.
    const std::string unsorted = Greaves + "\r\n" + hat + "\n";
    folder.Write("Orv_Item.txt", unsorted);
    const std::string log = folder.Write(
        "a.log", "You say 'hello'\nObject 'a hat' is an armor, with wear location:  head\n\n");
    const CliRun run = RunImportVerb(folder, {log});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "0 updates\n");
    EXPECT_EQ(folder.Read("Orv_Item.txt"), unsorted);
}

// On a terminal the progress overwrites one line of standard error, which is blanked at the
// end; elsewhere (the other tests) nothing of it is printed.
TEST(CliImport, ProgressOverwritesOneLineOfATerminal) {
    TemporaryFolder folder;
    // The newlines alone are 300 KB; the object text adds too little to change the rounded figure
    // in the progress line.
    const std::string talk(300 * 1024, '\n');
    const std::string log =
        folder.Write("a.log", talk + "Object 'a hat' is an armor, with wear location:  head\n\n");
    const CliRun run = RunImportVerb(folder, {log}, true);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "head | hat  | 0 | | | | | | | | | | | | | | | | | 0 | 0 |  |\n1 updates\n");
    const std::string last = "\r100% 300 KB of 300 KB: " + log;
    // The leading "\r" takes up no column, so one blank fewer than the string's length covers the
    // text. The final "\r" puts the cursor back at the start of the line.
    const std::string blanked = "\r" + std::string(last.size() - 1, ' ') + "\r";
    EXPECT_TRUE(run.err.starts_with("\r")) << run.err;
    EXPECT_TRUE(run.err.ends_with(last + blanked)) << run.err;
    // A line feed would leave old progress lines standing on the terminal.
    EXPECT_EQ(run.err.find('\n'), std::string::npos);
}

TEST(CliImport, JobsChooseTheThreadsAndNoneIsRefused) {
    TemporaryFolder folder;
    const std::string log =
        folder.Write("a.log", "Object 'a hat' is an armor, with wear location:  head\n\n");
    const CliRun one = RunImportVerb(folder, {"--jobs", "1", log});
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out, "head | hat  | 0 | | | | | | | | | | | | | | | | | 0 | 0 |  |\n1 updates\n");
    // Zero threads is a usage error that names the option, not a request for a default.
    const CliRun none = RunImportVerb(folder, {"--jobs", "0", log});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("--jobs"), std::string::npos) << none.err;
}

// What was committed before the error is written and printed, and then the error.
TEST(CliImport, ErrorPrintsWhatWasCommittedThenItsTextAndFails) {
    const std::string hatBlock = "Object 'a hat' is an armor, with wear location:  head\n\n";
    const std::string hat = "head | hat  | 0 | | | | | | | | | | | | | | | | | 0 | 0 |  |";
    const struct {
        const char* what;
        std::string log;
        bool missingLogAfter;
        std::string error; // after the folder's path
    } cases[] = {
        {"a log chosen after is missing", hatBlock, true, "missing.log: No such file or directory"},
        {"a number does not convert",
         hatBlock + "Object 'a cape' is an armor, with wear location:  about\n"
                    "Armor class is zz.\n\n",
         false, "a.log, line 4: 'zz' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        std::vector<std::string> logs = {folder.Write("a.log", c.log)};
        if (c.missingLogAfter)
            logs.push_back(folder.File("missing.log"));
        const CliRun run = RunImportVerb(folder, logs);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, hat + "\n");
        EXPECT_EQ(run.err, "orv-cli: " + std::string(c.missingLogAfter ? "Cannot open log " : "") +
                               folder.Path() + c.error + "\n");
        EXPECT_EQ(folder.Read("Orv_Item.txt"), hat + "\r\n");
    }
}

// Another writer, or a lock that cannot be had, stops the import before it reads a log.
TEST(CliImport, RefusesToWriteWithoutTheFoldersLock) {
    const struct {
        const char* holder;   // the program holding the lock, or nullptr
        const char* expected; // the start of the message
    } cases[] = {
        {"Orv_db", "Orv_db (process "},
        {"orv-cli", "Another orv-cli (process "},
        {nullptr, "Cannot write into "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder ? c.holder : "no lock file");
        TemporaryFolder folder;
        folder.Write("Orv_Item.txt", Greaves + "\r\n");
        const std::string log = folder.Write("a.log", "Object 'a hat' is an armor\n\n");
        std::unique_ptr<InstanceLock> held;
        if (c.holder)
            held = InstanceLock::TryAcquire(folder.Path(), c.holder);
        else // a folder where the lock file should be: it cannot be opened for writing
            std::filesystem::create_directory(folder.Path() + InstanceLock::FileName);

        try {
            RunImportVerb(folder, {log});
            ADD_FAILURE() << "the import ran";
        } catch (const OrvError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(c.expected)) << error.what();
        }
        EXPECT_EQ(folder.Read("Orv_Item.txt"), Greaves + "\r\n");
    }
}

TEST(CliImport, WithoutLogsItIsAUsageError) {
    TemporaryFolder folder;
    EXPECT_EQ(RunImportVerb(folder, {}).status, 2);
}

} // namespace
