// The Win32 files of the platform calls and the collation, under Wine.

#include "core/base/orv_error.h"
#include "core/platform/atomic_file.h"
#include "core/platform/executable_path.h"
#include "core/platform/instance_lock.h"
#include "core/platform/whole_file.h"
#include "core/store/collation.h"
#include "core/store/item_list.h"
#include "tests/support/collation_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <windows.h>

namespace {

namespace fs = std::filesystem;

class Win32PlatformTest : public testing::Test {
protected:
    Win32PlatformTest() {
        folder_ = (fs::temp_directory_path() /
                   ("orv-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name()))
                      .string() +
                  "\\";
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~Win32PlatformTest() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string File(const std::string& name) const { return folder_ + name; }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(File(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream file(File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::string folder_;
};

const std::string Bytes("a\0b\r\nc\r\n\xE9\n", 10);

TEST_F(Win32PlatformTest, ReadsAWholeFileAsBytes) {
    Write("file", Bytes);
    std::string text, problem;
    EXPECT_EQ(ReadWholeFile(File("file"), text, problem), WholeFileRead::Read);
    EXPECT_EQ(text, Bytes);
    EXPECT_EQ(problem, "");
}

// A game client may hold its log open for writing while it is read.
TEST_F(Win32PlatformTest, ReadsAFileThatIsOpenForWriting) {
    Write("log", Bytes);
    const HANDLE writer =
        CreateFileA(File("log").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    std::string text, problem;
    EXPECT_EQ(ReadWholeFile(File("log"), text, problem), WholeFileRead::Read) << problem;
    EXPECT_EQ(text, Bytes);
    CloseHandle(writer);
}

TEST_F(Win32PlatformTest, TellsAMissingFileFromOneThatIsNoFile) {
    fs::create_directory(File("folder"));
    std::string text = "left over", problem;
    EXPECT_EQ(ReadWholeFile(File("none"), text, problem), WholeFileRead::Missing);
    EXPECT_EQ(ReadWholeFile(File("none\\none"), text, problem), WholeFileRead::Missing);
    EXPECT_EQ(text, "");
    EXPECT_EQ(ReadWholeFile(File("folder"), text, problem), WholeFileRead::Failed);
    EXPECT_EQ(problem, "it is not a regular file");
}

TEST_F(Win32PlatformTest, ReplacesAFileWholeAndLeavesNoTemporaryFile) {
    Write("Orv_Item.txt", "old\r\n");
    WriteFileAtomically(File("Orv_Item.txt"), Bytes);
    EXPECT_EQ(Read("Orv_Item.txt"), Bytes);
    EXPECT_EQ(FileNames(), std::vector<std::string>{"Orv_Item.txt"});
}

// The reason is the system's message, without the period the error handler adds.
TEST_F(Win32PlatformTest, AFileThatCannotBeReplacedStaysAsItWas) {
    Write("Orv_Item.txt", "old\r\n");
    ASSERT_TRUE(SetFileAttributesA(File("Orv_Item.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    try {
        WriteFileAtomically(File("Orv_Item.txt"), Bytes);
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const OrvError& error) {
        const std::string message = error.what();
        EXPECT_TRUE(message.starts_with("Cannot create file " + File("Orv_Item.txt") + ": "))
            << message;
        EXPECT_GT(message.size(), ("Cannot create file " + File("Orv_Item.txt") + ": ").size());
        EXPECT_NE(message.back(), '.');
        EXPECT_NE(message.back(), '\n');
    }
    EXPECT_EQ(Read("Orv_Item.txt"), "old\r\n");
    EXPECT_EQ(FileNames(), std::vector<std::string>{"Orv_Item.txt"});
    SetFileAttributesA(File("Orv_Item.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Win32PlatformTest, TheLockIsHeldOnceAndNamesItsHolder) {
    {
        const auto lock = InstanceLock::TryAcquire(folder_, "orv-cli");
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->NotWritableReason(), "");
        EXPECT_EQ(InstanceLock::TryAcquire(folder_), nullptr);
        const InstanceLock::Holder holder = InstanceLock::HolderOf(folder_);
        EXPECT_EQ(holder.program, "orv-cli");
        EXPECT_EQ(holder.process, std::to_string(GetCurrentProcessId()));
    }
    EXPECT_NE(InstanceLock::TryAcquire(folder_), nullptr);
}

TEST(Win32ExecutablePath, IsTheFolderOfTheRunningProgram) {
    const std::string folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_TRUE(fs::exists(folder + "platform_win32_test.exe")) << folder;
}

class Win32Collation : public testing::TestWithParam<const char*> {};

TEST_P(Win32Collation, SortKeyPrefixesAgreeWithCompare) {
    const Collation collation(GetParam());
    std::mt19937 random(4711);
    ExpectSortKeyPrefixesAgreeWithCompare(collation, RandomLines(random, 300));
}

// Letter case is ignored (the first of two lines equal but for it is kept), accents are not.
TEST_P(Win32Collation, OrdersTheItemListIgnoringLetterCase) {
    ItemList list(GetParam());
    for (const char* line : {"Sword of Kings", "long sword", "LONG SWORD",
                             "\xE9p\xE9"
                             "e",
                             "epee", "epees", "armor", "Armor"})
        list.Add(line);
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
              (std::vector<std::string>{"armor", "epee",
                                        "\xE9p\xE9"
                                        "e",
                                        "epees", "long sword", "Sword of Kings"}));
}

INSTANTIATE_TEST_SUITE_P(Locales, Win32Collation, testing::Values("", "en_US", "de"),
                         [](const auto& info) {
                             return std::string(*info.param ? info.param : "user");
                         });

TEST(Win32CollationLocale, AnUnknownLocaleIsAnError) {
    EXPECT_THROW(Collation("xx_NOWHERE"), OrvError);
}

} // namespace
