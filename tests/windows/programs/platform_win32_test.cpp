// The Win32 files of the platform calls and the collation, under Wine.

#include "core/base/orv_error.h"
#include "core/import/grid_rows_in_memory.h"
#include "core/import/log_follower.h"
#include "core/import/log_import.h"
#include "core/platform/atomic_file.h"
#include "core/platform/executable_path.h"
#include "core/platform/file_identity.h"
#include "core/platform/instance_lock.h"
#include "core/platform/shared_read_file.h"
#include "core/platform/whole_file.h"
#include "core/platform/windows_text.h"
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

// Gives each test a fresh folder of its own on the real file system and removes it afterwards. The
// tests put files there with Write, run the platform functions on paths made by File, then check
// the outcome with Read and FileNames, which go through the standard library and not through the
// code under test.
class Win32PlatformTest : public testing::Test {
protected:
    Win32PlatformTest() {
        // The process id and the test name keep test programs running side by side out of each
        // other's folders. The trailing backslash matters: File only joins strings, so without it
        // files would land beside the folder.
        folder_ = (fs::temp_directory_path() /
                   ("orv-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name()))
                      .string() +
                  "\\";
        // Process ids are reused, so a run that was cut short may have left a folder of the same
        // name. Removing a folder that does not exist is no error.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~Win32PlatformTest() override {
        // The overload with an error code does not throw; an exception leaving a destructor would
        // end the whole test program.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string File(const std::string& name) const { return folder_ + name; }
    // Replaces what the file held. Binary mode keeps "\n" from becoming "\r\n", and the temporary
    // stream is closed at the end of the statement, so the bytes are on file and no handle is left
    // when the caller goes on.
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(File(name), std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string, not as an error.
    std::string Read(const std::string& name) const {
        std::ifstream file(File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    // The order of a directory listing is unspecified, so a test expecting more than one name
    // would have to sort them first.
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::string folder_;
};

// The length is given because the text holds a zero byte, at which a plain literal would end. The
// ten bytes also mix both line endings with one byte outside ASCII, so any text conversion would
// show.
const std::string Bytes("a\0b\r\nc\r\n\xE9\n", 10);

TEST_F(Win32PlatformTest, ReadsAWholeFileAsBytes) {
    Write("file", Bytes);
    std::string text, problem;
    EXPECT_EQ(ReadWholeFile(File("file"), text, problem), WholeFileRead::Read);
    EXPECT_EQ(text, Bytes);
    EXPECT_EQ(problem, "");
}

// The size is told before anything is read, so a sparse file costs no reading.
TEST_F(Win32PlatformTest, RefusesAFileOverTheLimitAtOnce) {
    Write("huge", "x");
    // One byte over the limit: 2 << 30 is 2147483648, which does not fit a 32-bit int, hence the
    // 64-bit operand.
    fs::resize_file(File("huge"), (uint64_t{2} << 30) + 1);
    std::string text = "left over", problem;
    EXPECT_EQ(ReadWholeFile(File("huge"), text, problem), WholeFileRead::Failed);
    EXPECT_EQ(problem, "it is larger than 2 GB");
    EXPECT_EQ(text, "");
}

// A game client may hold its log open for writing while it is read.
TEST_F(Win32PlatformTest, ReadsAFileThatIsOpenForWriting) {
    Write("log", Bytes);
    // Sharing is checked both ways: this handle must let others read, and the reader's own open
    // must let others write, or it fails with a sharing violation. The handle therefore stays open
    // until the read is done.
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
    // With the parent folder missing too, Windows reports a path not found instead of a file not
    // found; both must count as Missing.
    EXPECT_EQ(ReadWholeFile(File("none\\none"), text, problem), WholeFileRead::Missing);
    EXPECT_EQ(text, "");
    EXPECT_EQ(ReadWholeFile(File("folder"), text, problem), WholeFileRead::Failed);
    EXPECT_EQ(problem, "it is not a regular file");
}

// The game client rotates its log while it is followed: renames it, creates a new one under
// its name and deletes the old one, the old one still open for reading meanwhile.
TEST_F(Win32PlatformTest, AFileOpenForSharedReadingMayBeRenamedAndDeleted) {
    Write("game.log", "");
    std::string reason;
    const std::optional<FileIdentity> identity = IdentityOfPath(File("game.log"), reason);
    ASSERT_TRUE(identity) << reason;
    const std::unique_ptr<SharedReadFile> file = SharedReadFile::Open(File("game.log"), reason);
    ASSERT_NE(file, nullptr) << reason;
    // Opening for appending succeeds only if the reader, already open, shares writing.
    const HANDLE client = CreateFileA(File("game.log").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(client, INVALID_HANDLE_VALUE) << WindowsErrorText(GetLastError());
    DWORD written = 0;
    ASSERT_TRUE(
        WriteFile(client, Bytes.data(), static_cast<DWORD>(Bytes.size()), &written, nullptr));
    // This handle does not share deletion, so the rename below would fail while it is open.
    CloseHandle(client);

    ASSERT_TRUE(MoveFileExA(File("game.log").c_str(), File("game.log.1").c_str(), 0))
        << WindowsErrorText(GetLastError());
    Write("game.log", "new\n");
    // The identity goes with the file and not with its name: the renamed file keeps it, and the
    // new file under the old name has another.
    EXPECT_EQ(IdentityOfPath(File("game.log.1"), reason), identity);
    EXPECT_NE(IdentityOfPath(File("game.log"), reason), identity);
    char buffer[64];
    EXPECT_EQ(file->ReadAt(0, buffer, sizeof buffer, reason), Bytes.size()) << reason;
    EXPECT_EQ(std::string(buffer, Bytes.size()), Bytes);
    // Of the ten bytes, only those at offsets 8 and 9 are left, so a 64-byte request gives 2.
    // Starting past the end, at 11, gives 0 and is no failure.
    EXPECT_EQ(file->ReadAt(8, buffer, sizeof buffer, reason), 2u) << reason;
    EXPECT_EQ(std::string(buffer, 2), "\xE9\n");
    EXPECT_EQ(file->ReadAt(Bytes.size() + 1, buffer, sizeof buffer, reason), 0u) << reason;

    // Deleting works with the reader open only because it shares deletion; the content stays
    // readable through its handle.
    EXPECT_TRUE(DeleteFileA(File("game.log.1").c_str())) << WindowsErrorText(GetLastError());
    EXPECT_EQ(file->ReadAt(0, buffer, sizeof buffer, reason), Bytes.size()) << reason;
}

TEST_F(Win32PlatformTest, AMissingFileIsNotOpenedForSharedReading) {
    std::string reason;
    EXPECT_EQ(SharedReadFile::Open(File("none"), reason), nullptr);
    // Compared with the system's own text for the code, as its wording may differ between systems.
    EXPECT_EQ(reason, WindowsErrorText(ERROR_FILE_NOT_FOUND));
}

// The follower holds the log open between polls; the client renames it away and writes a new
// one, and later deletes the log being followed.
TEST_F(Win32PlatformTest, TheGameClientRotatesTheFollowedLog) {
    const std::string hat = "head | hat  | 0 | | | | | | | | | | | | | | | | | 0 | 0 |  |";
    const std::string cape = "about | cape  | 0 | | | | | | | | | | | | | | | | | 0 | 0 |  |";
    ItemList items("en_US");
    GridRowsInMemory grid;
    LogImport import(items, grid);
    Write("game.log", "");
    LogFollower follower(File("game.log"), import, false);
    Write("game.log", "Object 'a hat' is an armor, with wear location:  head\r\n\r\n");
    follower.Poll();
    ASSERT_TRUE(MoveFileExA(File("game.log").c_str(), File("game.log.1").c_str(), 0))
        << WindowsErrorText(GetLastError());
    Write("game.log", "Object 'a cape' is an armor, with wear location:  about\r\n\r\n");
    follower.Poll();
    // The hat came from the log before the rename and the cape from the one after it, so both were
    // read. The list is sorted, so "about" precedes "head" although it was added later.
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.end()),
              (std::vector<std::string>{cape, hat}));
    // The follower is still alive here, so this is the deletion of a log that is being followed.
    EXPECT_TRUE(DeleteFileA(File("game.log").c_str())) << WindowsErrorText(GetLastError());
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
        // Longer than the prefix alone, so some reason does follow it.
        EXPECT_GT(message.size(), ("Cannot create file " + File("Orv_Item.txt") + ": ").size());
        EXPECT_NE(message.back(), '.');
        EXPECT_NE(message.back(), '\n');
    }
    EXPECT_EQ(Read("Orv_Item.txt"), "old\r\n");
    EXPECT_EQ(FileNames(), std::vector<std::string>{"Orv_Item.txt"});
    // Windows refuses to delete a read-only file, and the destructor would ignore that failure and
    // leave the folder behind.
    SetFileAttributesA(File("Orv_Item.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Win32PlatformTest, TheLockIsHeldOnceAndNamesItsHolder) {
    {
        const auto lock = InstanceLock::TryAcquire(folder_, "orv-cli");
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->NotWritableReason(), "");
        // The lock excludes a second attempt even from the same process. The holder is asked for
        // after this, so the failed attempt must leave the recorded name alone.
        EXPECT_EQ(InstanceLock::TryAcquire(folder_), nullptr);
        const InstanceLock::Holder holder = InstanceLock::HolderOf(folder_);
        EXPECT_EQ(holder.program, "orv-cli");
        EXPECT_EQ(holder.process, std::to_string(GetCurrentProcessId()));
    }
    // The first lock was released at the end of the scope above, so the folder can be locked
    // again.
    EXPECT_NE(InstanceLock::TryAcquire(folder_), nullptr);
}

TEST(Win32ExecutablePath, IsTheFolderOfTheRunningProgram) {
    const std::string folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    // Tied to the name of the built program; renaming the test executable breaks this check.
    EXPECT_TRUE(fs::exists(folder + "platform_win32_test.exe")) << folder;
}

class Win32Collation : public testing::TestWithParam<const char*> {};

TEST_P(Win32Collation, SortKeyPrefixesAgreeWithCompare) {
    const Collation collation(GetParam());
    // A fixed seed gives the same lines in each run, so a failure can be repeated.
    std::mt19937 random(4711);
    ExpectSortKeyPrefixesAgreeWithCompare(collation, RandomLines(random, 300));
}

// Letter case is ignored (the first of two lines equal but for it is kept), accents are not.
TEST_P(Win32Collation, OrdersTheItemListIgnoringLetterCase) {
    ItemList list(GetParam());
    // The literals are split after the second \xE9 because a hex escape takes in every hex digit
    // that follows, and "e" is one.
    for (const char* line : {"Sword of Kings", "long sword", "LONG SWORD",
                             "\xE9p\xE9"
                             "e",
                             "epee", "epees", "armor", "Armor"})
        list.Add(line);
    // Six of the eight lines remain, without "LONG SWORD" and "Armor". An accent counts only
    // between lines otherwise equal: the accented word follows "epee" but still precedes the
    // longer "epees".
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
              (std::vector<std::string>{"armor", "epee",
                                        "\xE9p\xE9"
                                        "e",
                                        "epees", "long sword", "Sword of Kings"}));
}

INSTANTIATE_TEST_SUITE_P(Locales, Win32Collation, testing::Values("", "en_US", "de"),
                         [](const auto& info) {
                             // An empty parameter needs a word of its own, since a test name
                             // suffix must not be empty.
                             return std::string(*info.param ? info.param : "user");
                         });

TEST(Win32CollationLocale, AnUnknownLocaleIsAnError) {
    EXPECT_THROW(Collation("xx_NOWHERE"), OrvError);
}

} // namespace
