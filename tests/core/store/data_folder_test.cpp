/*
 * Checks which folder is chosen for the data: the program's own if it can be written, else one
 * under the user's data home, which is created when needed. The tests steer the choice through
 * XDG_DATA_HOME and HOME, set for a limited scope, and through temporary folders. When no folder
 * can be had, an OrvError naming the folder concerned is expected.
 */
#include "core/store/data_folder.h"

#include "core/base/orv_error.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets an environment variable (or removes it, for nullopt) for the test's time.
class ScopedVariable {
public:
    // Keeps only the pointer to the name, so the name must outlive this object; the tests pass
    // string literals.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied, since the text getenv points to may change once the variable is
        // set again.
        if (const char* old = std::getenv(name))
            old_ = old;
        Set(value);
    }
    ~ScopedVariable() { Set(old_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        // An empty string sets the variable to empty, which is not the same as removing it.
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

class DataFolderTest : public testing::Test {
protected:
    // Must stay declared before missingProgramFolder, whose initialiser reads its path.
    TemporaryFolder program;
    TemporaryFolder dataHome;
    // A folder nobody can write into: one that does not exist.
    std::string missingProgramFolder = program.Path() + "gone/";
};

TEST_F(DataFolderTest, AWritableProgramFolderKeepsTheDataBesideTheProgram) {
    ScopedVariable xdg("XDG_DATA_HOME", dataHome.Path());
    EXPECT_EQ(DataFolderFor(program.Path()), program.Path());
    // Still empty, so the user's folder is not made when it is not needed.
    EXPECT_TRUE(std::filesystem::is_empty(dataHome.Path()));
}

TEST_F(DataFolderTest, AProgramFolderThatCannotBeWrittenGivesTheUsersFolderMadeOnFirstUse) {
    // Neither "deeper" nor "share" exists yet, so the whole chain of folders has to be made.
    ScopedVariable xdg("XDG_DATA_HOME", dataHome.Path() + "deeper/share");
    const std::string expected = dataHome.Path() + "deeper/share/orv-db/";
    EXPECT_EQ(DataFolderFor(missingProgramFolder), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    // The second call finds the folder there and must leave its files as they are.
    dataHome.Write("deeper/share/orv-db/Orv_Item.txt", "kept\r\n");
    EXPECT_EQ(DataFolderFor(missingProgramFolder), expected);
    EXPECT_EQ(dataHome.Read("deeper/share/orv-db/Orv_Item.txt"), "kept\r\n");
}

TEST_F(DataFolderTest, ARelativeOrEmptyDataHomeCountsAsUnsetAndTheHomeFolderDecides) {
    ScopedVariable home("HOME", dataHome.Path() + "user");
    for (const std::optional<std::string>& value :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/share")}) {
        // Lives for one round of the loop, so each value is undone before the next is set.
        ScopedVariable xdg("XDG_DATA_HOME", value);
        EXPECT_EQ(DataFolderFor(missingProgramFolder),
                  dataHome.Path() + "user/.local/share/orv-db/")
            << "XDG_DATA_HOME=" << value.value_or("(unset)");
    }
}

TEST_F(DataFolderTest, AUsersFolderThatCannotBeMadeIsAnErrorNamingIt) {
    // A regular file stands where a parent folder is needed, so no folder can be made below it,
    // not even by root.
    dataHome.Write("share", "a file, not a folder");
    ScopedVariable xdg("XDG_DATA_HOME", dataHome.Path() + "share");
    try {
        DataFolderFor(missingProgramFolder);
        FAIL() << "no error";
    } catch (const OrvError& error) {
        EXPECT_NE(std::string(error.what())
                      .find("Cannot make the data folder " + dataHome.Path() + "share/orv-db/"),
                  std::string::npos)
            << error.what();
    }
}

TEST_F(DataFolderTest, WithoutAHomeFolderTheErrorNamesTheProgramFolder) {
    ScopedVariable xdg("XDG_DATA_HOME", std::nullopt);
    ScopedVariable home("HOME", std::nullopt);
    try {
        DataFolderFor(missingProgramFolder);
        FAIL() << "no error";
    } catch (const OrvError& error) {
        EXPECT_NE(std::string(error.what()).find(missingProgramFolder), std::string::npos)
            << error.what();
    }
}

// Also run as an unprivileged user, where the tests run as root.
TEST_F(DataFolderTest, AReadOnlyProgramFolderGivesTheUsersFolder) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    ScopedVariable xdg("XDG_DATA_HOME", dataHome.Path());
    // Mode 0555 leaves the folder readable but takes the write permission from its owner too.
    ASSERT_EQ(chmod(program.Path().c_str(), 0555), 0);
    const std::string folder = DataFolderFor(program.Path());
    // Restored before the check, since entries cannot be removed from a folder without write
    // permission.
    chmod(program.Path().c_str(), 0755);
    EXPECT_EQ(folder, dataHome.Path() + "orv-db/");
}

} // namespace
