/*
 * Checks that an atomic write replaces a file's contents while its link and permissions stay as
 * they were, and that the clean-up of temporary files goes by the exact form of their names. Both
 * tests work on real files in a temporary folder.
 */
#include "core/platform/atomic_file.h"

#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

TEST(AtomicFile, WritesThroughALinkAndKeepsThePermissions) {
    TemporaryFolder folder;
    fs::create_directory(folder.File("real"));
    folder.Write("real/Orv_Item.txt", "old\r\n");
    ASSERT_EQ(chmod(folder.File("real/Orv_Item.txt").c_str(), 0600), 0);
    fs::create_symlink("real/Orv_Item.txt", folder.File("Orv_Item.txt"));

    WriteFileAtomically(folder.File("Orv_Item.txt"), "new\r\n");

    EXPECT_TRUE(fs::is_symlink(folder.File("Orv_Item.txt")));
    EXPECT_EQ(folder.Read("real/Orv_Item.txt"), "new\r\n");
    struct stat status {};
    ASSERT_EQ(stat(folder.File("real/Orv_Item.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    // A single entry means that no temporary file stays beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("real")), {}), 1);
}

TEST(AtomicFile, RemovesOnlyTheTemporaryFilesItsWritesLeft) {
    TemporaryFolder folder;
    // One or six digits after .tmp mark a file for removal. No digit, seven digits, a letter among
    // them or another file's name keeps it.
    const char* left[] = {"Orv_Item.txt.tmp0", "Orv_Item.txt.tmp123456"};
    const char* kept[] = {"Orv_Item.txt",        "Orv_Item.txt.tmp",   "Orv_Item.txt.tmp1234567",
                          "Orv_Item.txt.tmp12a", "Orv_Char.txt.tmp42", "Orv_Item.txt.saved.txt"};
    for (const char* name : left)
        folder.Write(name, "half a save");
    for (const char* name : kept)
        folder.Write(name, "other");

    RemoveLeftTemporaryFiles(folder.File("Orv_Item.txt"));

    for (const char* name : left)
        EXPECT_FALSE(fs::exists(folder.File(name))) << name;
    for (const char* name : kept)
        EXPECT_TRUE(fs::exists(folder.File(name))) << name;
}

} // namespace
