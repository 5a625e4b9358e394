// Errors end the whole import with their own text; what was committed before stays and the file
// is closed.

#include "core/base/orv_error.h"
#include "core/import/changed_records.h"
#include "core/import/import_logs.h"
#include "core/import/log_line_reader.h"
#include "core/store/item_record.h"
#include "tests/support/import_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>

#ifndef _WIN32
#include <dirent.h>
#endif

namespace {

// Counts the entries of the process's descriptor folder. These include "." and ".." and the
// descriptor opendir itself holds, so a count means something only when compared with another one
// taken the same way. Where the folder cannot be listed both counts are 0 and the comparison says
// nothing.
int OpenFileDescriptors() {
#ifdef _WIN32
    return 0;
#else
    int count = 0;
    DIR* folder = opendir("/proc/self/fd");
    if (!folder)
        return 0;
    while (readdir(folder))
        ++count;
    closedir(folder);
    return count;
#endif
}

// Gives the error as text, so that a test can compare it and then look at what the import left in
// the list and in the records noted. An import that ends normally gives "no error", which matches
// none of the expected messages; an exception of another type passes through and fails the test.
std::string ImportError(const std::vector<std::string>& paths, ItemList& items,
                        ChangedRecords& changed) {
    try {
        ImportLogs(paths, items, changed);
    } catch (const OrvError& error) {
        return error.what();
    }
    return "no error";
}

TEST(ImportErrors, BadNumberEndsTheImportKeepsWhatWasCommittedAndClosesTheFile) {
    TemporaryFolder folder;
    const std::string first = folder.Write(
        "1.log",
        "Object 'a cap' is an armor, with wear location:  head\n\n"
        "Object 'a cape' is an armor, with wear location:  about\nArmor class is many.\n\n");
    const std::string second =
        folder.Write("2.log", "Object 'a hat' is an armor, with wear location:  head\n\n");
    ItemList items("en_US");
    ChangedRecords changed;
    // Taken just before the import, so that a log still open after the error shows as one
    // descriptor more.
    const int descriptors = OpenFileDescriptors();

    EXPECT_EQ(ImportError({first, second}, items, changed),
              first + ", line 4: 'many' is not a valid integer value; the log chosen after it "
                      "was not read");
    EXPECT_EQ(OpenFileDescriptors(), descriptors);
    // The cape's block failed on its second line, before the empty line that ends it, so it left
    // no record. The hat's log was never opened for merging.
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(GetField(items.At(0), FieldName), "cap");
    // The cap must still be told as changed although ImportLogs threw instead of returning a
    // count.
    const std::vector<std::string_view> committed = changed.InListOrder(items);
    ASSERT_EQ(committed.size(), 1u);
    EXPECT_EQ(committed[0], items.At(0));
}

TEST(ImportErrors, MissingFileEndsTheImportAfterTheFilesBeforeIt) {
    TemporaryFolder folder;
    const std::string first =
        folder.Write("1.log", "Object 'a cap' is an armor, with wear location:  head\n\n");
    const std::string third =
        folder.Write("3.log", "Object 'a hat' is an armor, with wear location:  head\n\n");
    ItemList items("en_US");
    ChangedRecords changed;
    const std::string fourth =
        folder.Write("4.log", "Object 'a cap' is an armor, with wear location:  head\n\n");
    // Two logs follow the missing one, hence the plural; the test above has one and expects the
    // singular.
    EXPECT_EQ(ImportError({first, folder.Path() + "missing.log", third, fourth}, items, changed),
              "Cannot open log " + folder.Path() +
                  "missing.log: No such file or directory; the 2 logs chosen after it were not "
                  "read");
    EXPECT_EQ(items.Count(), 1);
}

// Line numbers count line feeds only, also past lines the reader skips unsplit.
TEST(ImportErrors, TheLineNumberIsTheFailingLines) {
    TemporaryFolder folder;
    std::string log = "Object 'a cap' is an armor\r\n\r\n";
    for (int i = 0; i < 100000; ++i)
        log += "You say 'hello'\r\n";
    log += "Object 'a cape' is an armor\nIts weight is heavy, and it's worth 3 coins.\n\n";
    const std::string path = folder.Write("long.log", log);
    ItemList items("en_US");
    ChangedRecords changed;
    EXPECT_EQ(ImportError({path}, items, changed),
              path + ", line 100004: 'heavy' is not a valid integer value");
}

#ifndef _WIN32
// On Linux a folder can be opened for reading and only the read fails, so the message differs from
// that of a log that cannot be opened.
TEST(ImportErrors, ReadingAFolderSaysWhy) {
    TemporaryFolder folder;
    ItemList items("en_US");
    ChangedRecords changed;
    EXPECT_EQ(ImportError({folder.Path()}, items, changed),
              folder.Path() + ": it could not be read: Is a directory");
}

// A device or a file without line ends cannot make the reader hold more than a long line.
TEST(ImportErrors, ALineLongerThanAnyGamePrintsEndsTheImport) {
    ItemList items("en_US");
    ChangedRecords changed;
    // The device gives NUL bytes without end and never a line feed. The reader drops NULs from its
    // lines, yet they must count towards the limit, or this import would not return.
    const std::string message = ImportError({"/dev/zero"}, items, changed);
    EXPECT_EQ(message, "/dev/zero: a line is longer than 64 MB, which no game prints");
}
#endif

} // namespace
