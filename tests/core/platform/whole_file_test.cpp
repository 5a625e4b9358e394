/*
 * Checks the whole-file reader and the data-file reader on real files made in a temporary folder.
 * Each test sets up one path, reads it, and compares the status, the text and the problem message.
 * The fixture gives each test a new folder and a text that is not empty at the start.
 */
#include "core/platform/whole_file.h"

#include "core/store/data_file.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class WholeFileTest : public testing::Test {
protected:
    TemporaryFolder temporary;
    const std::string folder = temporary.Path();
    // Not empty, so a test that expects "" after a failed or missing read proves that the reader
    // cleared it.
    std::string text = "left over";
    std::string problem;
};

TEST_F(WholeFileTest, ReadsARegularFileWhole) {
    // The length 6 is given because the zero byte would otherwise end the literal after "a".
    const std::string bytes("a\0b\r\nc", 6);
    std::ofstream(folder + "file", std::ios::binary) << bytes;
    EXPECT_EQ(ReadWholeFile(folder + "file", text, problem), WholeFileRead::Read);
    EXPECT_EQ(text, bytes);
    EXPECT_EQ(problem, "");
}

TEST_F(WholeFileTest, ReadsAFileOfMegabytesWhole) {
    std::string bytes(3 << 20, 'x');
    // A mark every 4093 bytes falls at a shifting place in blocks of 4096, so a block lost,
    // doubled or swapped would show.
    for (size_t i = 0; i < bytes.size(); i += 4093)
        bytes[i] = static_cast<char>(i / 4093);
    std::ofstream(folder + "large", std::ios::binary) << bytes;
    EXPECT_EQ(ReadWholeFile(folder + "large", text, problem), WholeFileRead::Read);
    EXPECT_TRUE(text == bytes) << text.size() << " bytes read";
}

// The size is told before anything is read, so a sparse file costs no reading.
TEST_F(WholeFileTest, RefusesAFileOverTheLimitAtOnce) {
    std::ofstream(folder + "huge").put('x');
    // One byte over 2 GB, the smallest size that must fail.
    std::filesystem::resize_file(folder + "huge", (uint64_t{2} << 30) + 1);
    EXPECT_EQ(ReadWholeFile(folder + "huge", text, problem), WholeFileRead::Failed);
    EXPECT_EQ(problem, "it is larger than 2 GB");
    EXPECT_EQ(text, "");
    // Shows that no buffer of the file's size was set aside before the refusal.
    EXPECT_LT(text.capacity(), size_t{1} << 20);
}

TEST_F(WholeFileTest, AMissingFileIsNoProblem) {
    EXPECT_EQ(ReadWholeFile(folder + "none", text, problem), WholeFileRead::Missing);
    EXPECT_EQ(text, "");
}

// A FIFO would block the reader until a writer came; a device could be read for ever.
TEST_F(WholeFileTest, RefusesWhatIsNotARegularFileAtOnce) {
    ASSERT_EQ(mkfifo((folder + "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder + "zero");
    std::filesystem::create_directory(folder + "folder");
    for (const char* name : {"fifo", "zero", "folder"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadWholeFile(folder + name, text, problem), WholeFileRead::Failed);
        EXPECT_EQ(problem, "it is not a regular file");
        EXPECT_EQ(text, "");
    }
}

TEST_F(WholeFileTest, ADataFileThatCannotBeReadSaysWhereAndWhy) {
    ASSERT_EQ(mkfifo((folder + "Orv_Item.txt").c_str(), 0600), 0);
    std::vector<std::string> lines{"old"};
    EXPECT_EQ(ReadDataFile(folder + "Orv_Item.txt", lines, &problem), DataFileStatus::Incomplete);
    EXPECT_EQ(problem, "Cannot read file " + folder + "Orv_Item.txt: it is not a regular file");
    EXPECT_TRUE(lines.empty());
}

} // namespace
