/*
 * Takes item files through ReadItemFile into an ItemList and back out through WriteItemFile, and
 * compares bytes, statuses and error messages. The lines come back in the list's order, not the
 * file's, each ended by CR LF. Every fixture test works in a folder of its own, so counting the
 * folder's entries shows whether a failed write left a temporary file behind. Two tests fork,
 * because a file size limit or a change of user would otherwise stay with the test process.
 */
#include "core/base/orv_error.h"
#include "core/store/item_file.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ItemFileTest : public testing::Test {
protected:
    std::string Path() const { return (folder_ / "Orv_Item.txt").string(); }
    // The stream is a temporary object: it is flushed and closed at the end of the statement, so
    // the next one already sees the whole file.
    void Write(const std::string& bytes) const { std::ofstream(Path(), std::ios::binary) << bytes; }
    std::string Read() const {
        std::ifstream file(Path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    // The message of the error that writing the list to the path throws.
    static std::string WriteError(const std::string& path, const ItemList& list) {
        try {
            WriteItemFile(path, list);
        } catch (const std::exception& error) {
            return error.what();
        }
        // A write that succeeds also gives a text, so the tests need only compare strings, even
        // when the text comes through a pipe.
        return "no error";
    }

    // Must be declared before folder_, whose initializer calls it: members are constructed in the
    // order of their declaration.
    TemporaryFolder temporary_;
    std::filesystem::path folder_ = temporary_.Path();
};

TEST_F(ItemFileTest, MixedLineEndsReadAsTheSameLinesAndComeBackAsCrLf) {
    // CR LF, LF and a lone CR each end one line here, and the last line has no end at all, which
    // makes four lines.
    Write("b | x  |\r\nc | y  |\na | z  |\rd | w  |");
    ItemList list("en_US");
    EXPECT_EQ(ReadItemFile(Path(), list), DataFileStatus::Complete);
    ASSERT_EQ(list.Count(), 4);
    WriteItemFile(Path(), list);
    EXPECT_EQ(Read(), "a | z  |\r\nb | x  |\r\nc | y  |\r\nd | w  |\r\n");
}

// A list long enough for several jobs is written as on one, line for line in its order.
TEST_F(ItemFileTest, WritesTheSameBytesOnEveryJobCount) {
    ItemList list("en_US");
    std::vector<std::string> lines;
    // 7919 and 30011 share no factor, so the 30000 names all differ and none is dropped as a
    // duplicate, yet they come out of order: i = 4 gives 31676 % 30011 = 1665.
    for (int i = 0; i < 30000; ++i)
        lines.push_back(NewItemRecord("finger", "ring " + std::to_string(i * 7919 % 30011)));
    list.AddAll(lines);
    std::string expected;
    for (const std::string& line : list)
        expected += line + "\r\n";
    for (const int jobs : {1, 3, 8}) {
        WriteItemFile(Path(), list, jobs);
        ASSERT_EQ(Read(), expected) << jobs << " jobs";
    }
    // An empty list replaces the long file with one of no bytes, even when there are more jobs
    // than lines.
    WriteItemFile(Path(), ItemList("en_US"), 8);
    EXPECT_EQ(Read(), "");
}

// A text long enough for eight jobs, whose stretches are cut wherever a nominal cut falls:
// between a CR and its LF, on an empty line, inside a line.
TEST(SplitLines, GivesTheSameLinesAtEveryJobCount) {
    // The last two entries each end two lines, the second of them empty. In "\n\r" the CR counts
    // alone, since the text after it starts with an x or a digit and never with an LF.
    const char* const ends[] = {"\r\n", "\r", "\n", "\r\n\r\n", "\n\r"};
    std::string text;
    std::vector<std::string> expected;
    for (int i = 0; text.size() < 3'000'000; ++i) {
        expected.push_back(std::string(static_cast<size_t>(i % 29), 'x') + std::to_string(i));
        text += expected.back();
        text += ends[i % 5];
        // The empty line that the fourth and fifth kinds of end add after the numbered one.
        if (i % 5 == 3 || i % 5 == 4)
            expected.emplace_back();
    }
    text += "last line without an end";
    expected.push_back("last line without an end");
    for (const int jobs : {1, 2, 3, 8})
        EXPECT_EQ(SplitLines(text, jobs), expected) << jobs << " jobs";
}

TEST_F(ItemFileTest, EveryByteButLineEndsComesBackUnchanged) {
    std::string line;
    // The two bytes left out would split the line, so 254 of the 256 values remain.
    for (int byte = 0; byte < 256; ++byte)
        if (byte != '\r' && byte != '\n')
            line += static_cast<char>(byte);
    Write(line + "\r\n" + "second\r\n");
    ItemList list("en_US");
    ASSERT_EQ(ReadItemFile(Path(), list), DataFileStatus::Complete);
    WriteItemFile(Path(), list);
    const std::string written = Read();
    // Searched for rather than expected at the start, as sorting decides which of the two lines
    // comes first.
    EXPECT_NE(written.find(line + "\r\n"), std::string::npos);
    // 254 bytes and their CR LF, then the 8 bytes of "second" with its own: 264, so nothing was
    // added or lost.
    EXPECT_EQ(written.size(), line.size() + 2 + 8);
}

// Both empty lines are read, but they are equal, and the list holds equal lines once.
TEST_F(ItemFileTest, EmptyLinesBecomeOneEntry) {
    Write("b\r\n\r\na\r\n\r\nc");
    ItemList list("en_US");
    ReadItemFile(Path(), list);
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
              (std::vector<std::string>{"", "a", "b", "c"}));
}

// A NUL is a byte like any other: the lines after it are read, and every record, the one that
// holds it too, is written back as it was read.
TEST_F(ItemFileTest, ANulKeepsEveryRecordThroughReadWriteRead) {
    std::vector<std::string> records;
    for (int i = 0; i < 1000; ++i)
        records.push_back("body | plate " + std::to_string(100000 + i) + "  | 10 |  |  | glow |");
    // The NUL goes inside the word "glow", then to the very start of a record and to the very end
    // of another, where code that stops at a NUL would lose the most or the least.
    records[10].insert(records[10].find("ow"), 1, '\0');
    records[20].insert(0, 1, '\0');
    records[30].push_back('\0');
    std::string bytes;
    for (const std::string& record : records)
        bytes += record + "\r\n";
    Write(bytes);

    ItemList list("en_US");
    ASSERT_EQ(ReadItemFile(Path(), list), DataFileStatus::Complete);
    ASSERT_EQ(list.Count(), 1000);
    WriteItemFile(Path(), list);
    // Only the size is compared here, because the file is now in the list's order. The records
    // themselves are compared below, with both sides sorted by plain byte order.
    EXPECT_EQ(Read().size(), bytes.size());
    ItemList again("en_US");
    ASSERT_EQ(ReadItemFile(Path(), again), DataFileStatus::Complete);
    std::vector<std::string> read(again.begin(), again.end());
    std::sort(read.begin(), read.end());
    std::sort(records.begin(), records.end());
    EXPECT_EQ(read, records);
}

TEST_F(ItemFileTest, MissingFileIsToldApartFromAnUnreadableOne) {
    ItemList list("en_US");
    EXPECT_EQ(ReadItemFile(Path(), list), DataFileStatus::Missing);
    // The directory takes the place of the file's name, so the status has to come from the failed
    // read and not from a missing path.
    std::filesystem::create_directory(Path()); // exists, but cannot be read as a file
    EXPECT_EQ(ReadItemFile(Path(), list), DataFileStatus::Incomplete);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ItemFileTest, AFailedWriteNamesThePathAndLeavesNoTemporaryFile) {
    ItemList list("en_US");
    list.Add("new");
    const std::string missingFolder = (folder_ / "missing" / "Orv_Item.txt").string();
    try {
        WriteItemFile(missingFolder, list);
        ADD_FAILURE() << "the write should fail";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot create file " + missingFolder + ": " + std::strerror(ENOENT));
    }

    // The rename over the old "file" fails: what stood there stays as it was.
    std::filesystem::create_directories(folder_ / "Orv_Item.txt" / "kept");
    // A file cannot be renamed over a directory, so this failure comes after the new text has been
    // written beside it. The single entry counted below is that directory.
    EXPECT_THROW(WriteItemFile(Path(), list), std::exception);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "Orv_Item.txt" / "kept"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

// A child process may write files of 4 KB at most: the write of a bigger list fails part-way,
// and the old file must still be whole, with no temporary file left beside it.
TEST_F(ItemFileTest, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
    const std::string old = "legs | iron greaves  | 15 |\r\nring | gold ring  | 3 |\r\n";
    Write(old);
    ItemList list("en_US");
    for (int i = 0; i < 2000; ++i)
        list.Add(NewItemRecord("body", "plate " + std::to_string(i)));

    // The child can report only through its exit code. The values start at 10, so they differ from
    // the usual 0 and 1 of a process that ended some other way.
    enum Outcome { Failed = 10, Written, OtherError };
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // By default this signal ends the process that exceeds the limit. Ignored, it lets the
        // write return EFBIG, which is the error the message must name.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            WriteItemFile(Path(), list);
            // _exit ends the child at once, without running the exit handlers or flushing the
            // output buffers it inherited from the test process.
            _exit(Written);
        } catch (const OrvError& error) {
            _exit(std::string(error.what()) ==
                          "Cannot create file " + Path() + ": " + std::strerror(EFBIG)
                      ? Failed
                      : OtherError);
        } catch (...) {
            _exit(OtherError);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), Failed);
    const std::string now = Read();
    // A plain EXPECT_EQ would print the whole file on failure; the size and the first 60 bytes are
    // enough to tell which list it holds.
    EXPECT_TRUE(now == old) << now.size() << " bytes now, beginning " << now.substr(0, 60);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

// Renaming over a file needs write permission for its folder, not for the file, so the rename
// alone would not stop at the read-only mark.
TEST_F(ItemFileTest, AFileMarkedReadOnlyIsNotReplaced) {
    Write("old\r\n");
    std::filesystem::permissions(Path(), std::filesystem::perms::owner_read);
    ItemList list("en_US");
    list.Add("new");
    EXPECT_EQ(WriteError(Path(), list), "Cannot create file " + Path() + ": Permission denied");
    std::filesystem::permissions(Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(Read(), "old\r\n");
}

// Root writes into any folder, so there the write is made by a child process that has become
// the unprivileged user nobody.
TEST_F(ItemFileTest, AReadOnlyFolderIsNamedWithTheReason) {
    Write("old\r\n");
    // Nobody may write here, while the rights for others still let the child look into the folder
    // after it has changed its user.
    std::filesystem::permissions(
        folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                     std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    ItemList list("en_US");
    list.Add("new");
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(channel[0]);
        // The group has to change first: once the process has given up root, it may no longer set
        // it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(1);
        const std::string error = WriteError(Path(), list);
        _exit(write(channel[1], error.data(), error.size()) == ssize_t(error.size()) ? 0 : 1);
    }
    // The loop below ends when read returns 0, which happens only after every write end is closed,
    // the parent's own copy included. Left open, it would block the test for ever.
    close(channel[1]);
    std::string error;
    char buffer[512];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        error.append(buffer, static_cast<size_t>(got));
    close(channel[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Given back before the checks, so that the temporary folder can be emptied even if one of
    // them fails.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(error, "Cannot create file " + Path() + ": Permission denied");
    EXPECT_EQ(Read(), "old\r\n");
}

} // namespace
