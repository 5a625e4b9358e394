#include "core/platform/instance_lock.h"

#include "core/store/save_target.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A lock file that outlived its holder (a crash) is taken over; a clean end removes it, so a
// lock file that stays tells of a crash or of a holder still running.
TEST(InstanceLock, TakesOverAStaleLockFileAndRemovesItAtTheEnd) {
    TemporaryFolder folder;
    folder.Write(InstanceLock::FileName, "Orv_db 999999999\n");
    {
        const auto lock = InstanceLock::TryAcquire(folder.Path(), "orv-cli");
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->NotWritableReason(), "");
        EXPECT_EQ(InstanceLock::TryAcquire(folder.Path()), nullptr);
        EXPECT_EQ(InstanceLock::HolderOf(folder.Path()).Described(),
                  "orv-cli (process " + std::to_string(getpid()) + ")");
    }
    EXPECT_FALSE(fs::exists(folder.File(InstanceLock::FileName)));
}

// A second program gets in once the lock file is gone, so the first may no longer write over
// the data files: it learns what became of its lock, and removes nothing at its end.
TEST(InstanceLock, TellsWhenItsLockFileWasRemovedOrReplaced) {
    const struct {
        const char* change;
        const char* expected;
    } cases[] = {{"remove", " was removed"}, {"replace", " was replaced"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        TemporaryFolder folder;
        const std::string lockFile = folder.File(InstanceLock::FileName);
        auto first = InstanceLock::TryAcquire(folder.Path());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->LossReason(), "");
        fs::remove(lockFile);
        if (std::string(c.change) == "replace")
            folder.Write(InstanceLock::FileName, "");
        EXPECT_EQ(first->LossReason(), "The lock file " + lockFile + c.expected);

        const auto second = InstanceLock::TryAcquire(folder.Path(), "orv-cli");
        ASSERT_NE(second, nullptr);
        first.reset();
        EXPECT_EQ(second->LossReason(), "");
        EXPECT_EQ(InstanceLock::HolderOf(folder.Path()).program, "orv-cli");
    }
}

TEST(InstanceLock, SaysWhatStandsInTheLockFilesPlace) {
    TemporaryFolder folder;
    const std::string lockFile = folder.File(InstanceLock::FileName);
    fs::create_directory(lockFile);
    EXPECT_EQ(InstanceLock::TryAcquire(folder.Path())->NotWritableReason(),
              "the lock file " + lockFile + " is a folder");
    fs::remove(lockFile);
    fs::create_symlink("gone/Orv_db.lock", lockFile);
    EXPECT_EQ(InstanceLock::TryAcquire(folder.Path())->NotWritableReason(),
              "the lock file " + lockFile + " is a link to gone/Orv_db.lock, which does not exist");
    EXPECT_FALSE(fs::exists(folder.File("gone")));
}

// Once the lock is lost the run's saves go beside the data file, into one spare file.
TEST(SaveTarget, GoesBesideTheFileOnceTheLockIsLost) {
    TemporaryFolder folder;
    const auto lock = InstanceLock::TryAcquire(folder.Path());
    ASSERT_NE(lock, nullptr);
    const std::string itemFile = folder.File("Orv_Item.txt");
    SaveTarget target(itemFile, DataFileStatus::Complete, *lock);
    EXPECT_EQ(target.Path(), itemFile);
    EXPECT_FALSE(target.TakeMovedBeside());

    fs::remove(folder.File(InstanceLock::FileName));
    EXPECT_EQ(target.Path(), folder.File("Orv_Item.saved.txt"));
    EXPECT_TRUE(target.TakeMovedBeside());
    EXPECT_EQ(target.BesideMessage(),
              "The lock file " + folder.File(InstanceLock::FileName) +
                  " was removed while this program held it, so another program may have written " +
                  itemFile + " meanwhile; this run's list was saved in " +
                  folder.File("Orv_Item.saved.txt"));
    folder.Write("Orv_Item.saved.txt", "first save beside\r\n");
    EXPECT_EQ(target.Path(), folder.File("Orv_Item.saved.txt"));
    EXPECT_FALSE(target.TakeMovedBeside());
}

} // namespace
