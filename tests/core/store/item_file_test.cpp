#include "core/store/item_file.h"
#include "core/store/item_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

class ItemFileTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("orv-item-file-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Path() const { return (folder_ / "Orv_Item.txt").string(); }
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
        return "no error";
    }

    std::filesystem::path folder_;
};

TEST_F(ItemFileTest, MixedLineEndsReadAsTheSameLinesAndComeBackAsCrLf) {
    Write("b | x  |\r\nc | y  |\na | z  |\rd | w  |");
    ItemList list("en_US");
    EXPECT_EQ(ReadItemFile(Path(), list), DataFileStatus::Complete);
    ASSERT_EQ(list.Count(), 4);
    WriteItemFile(Path(), list);
    EXPECT_EQ(Read(), "a | z  |\r\nb | x  |\r\nc | y  |\r\nd | w  |\r\n");
}

TEST_F(ItemFileTest, EveryByteButLineEndsAndNulComesBackUnchanged) {
    std::string line;
    for (int byte = 1; byte < 256; ++byte)
        if (byte != '\r' && byte != '\n')
            line += static_cast<char>(byte);
    Write(line + "\r\n" + "second\r\n");
    ItemList list("en_US");
    ASSERT_EQ(ReadItemFile(Path(), list), DataFileStatus::Complete);
    WriteItemFile(Path(), list);
    const std::string written = Read();
    EXPECT_NE(written.find(line + "\r\n"), std::string::npos);
    EXPECT_EQ(written.size(), line.size() + 2 + 8);
}

TEST_F(ItemFileTest, NulEndsTheTextAndEmptyLinesBecomeOneEntry) {
    std::string bytes = "b\r\n\r\na\r\n\r\nc";
    bytes += '\0';
    bytes += "d\r\n";
    Write(bytes);
    ItemList list("en_US");
    ReadItemFile(Path(), list);
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
              (std::vector<std::string>{"", "a", "b", "c"}));
}

TEST_F(ItemFileTest, MissingFileIsToldApartFromAnUnreadableOne) {
    ItemList list("en_US");
    EXPECT_EQ(ReadItemFile(Path(), list), DataFileStatus::Missing);
    std::filesystem::create_directory(Path()); // exists, but cannot be read as a file
    EXPECT_EQ(ReadItemFile(Path(), list), DataFileStatus::Incomplete);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ItemFileTest, AFailedWriteNamesThePathAndLeavesNoTemporaryFile) {
    ItemList list("en_US");
    list.Add("new");
    const std::string missingFolder = (folder_ / "missing" / "Orv_Item.txt").string();
    EXPECT_EQ(WriteError(missingFolder, list),
              "Cannot create file " + missingFolder + ": No such file or directory");

    // The rename over the old "file" fails: what stood there stays as it was.
    std::filesystem::create_directories(folder_ / "Orv_Item.txt" / "kept");
    EXPECT_THROW(WriteItemFile(Path(), list), std::exception);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "Orv_Item.txt" / "kept"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

TEST_F(ItemFileTest, AFileMarkedReadOnlyIsNotReplaced) {
    Write("old\r\n");
    std::filesystem::permissions(Path(), std::filesystem::perms::owner_read);
    ItemList list("en_US");
    list.Add("new");
    EXPECT_EQ(WriteError(Path(), list), "Cannot create file " + Path() + ": Permission denied");
    std::filesystem::permissions(Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(Read(), "old\r\n");
}

TEST_F(ItemFileTest, AReadOnlyFolderIsNamedWithTheReason) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    Write("old\r\n");
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_exec);
    ItemList list("en_US");
    list.Add("new");
    const std::string error = WriteError(Path(), list);
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    EXPECT_EQ(error, "Cannot create file " + Path() + ": Permission denied");
    EXPECT_EQ(Read(), "old\r\n");
}

} // namespace
