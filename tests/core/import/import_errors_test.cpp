// Errors end the whole import with their own text; what was committed before stays and the file
// is closed.

#include "core/import/import_logs.h"
#include "core/import/log_line_reader.h"
#include "tests/support/import_test_support.h"
#include "core/store/item_record.h"
#include "core/base/orv_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#ifndef _WIN32
#include <dirent.h>
#endif

namespace {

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

std::string ImportError(const std::vector<std::string>& paths, ItemList& items,
                        GridRowsInMemory& grid) {
    try {
        ImportLogs(paths, items, grid);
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
    GridRowsInMemory grid(7);
    const int descriptors = OpenFileDescriptors();

    EXPECT_EQ(ImportError({first, second}, items, grid), "'many' is not a valid integer value");
    EXPECT_EQ(OpenFileDescriptors(), descriptors);
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(GetField(items.At(0), FieldName), "cap");
    EXPECT_EQ(GetField(grid.Row(1), FieldName), "cap");
    EXPECT_EQ(grid.RowCount(), 7) << "the grid is not sized after an error";
}

TEST(ImportErrors, MissingFileEndsTheImportAfterTheFilesBeforeIt) {
    TemporaryFolder folder;
    const std::string first =
        folder.Write("1.log", "Object 'a cap' is an armor, with wear location:  head\n\n");
    const std::string third =
        folder.Write("3.log", "Object 'a hat' is an armor, with wear location:  head\n\n");
    ItemList items("en_US");
    GridRowsInMemory grid;
    EXPECT_EQ(ImportError({first, folder.File("missing.log"), third}, items, grid),
              "File not found");
    EXPECT_EQ(items.Count(), 1);
}

TEST(ImportErrors, FileErrorsHaveTheirOwnTexts) {
    EXPECT_EQ(FileErrorText(ENOENT), "File not found");
    EXPECT_EQ(FileErrorText(EACCES), "File access denied");
    EXPECT_EQ(FileErrorText(EMFILE), "Too many open files");
    EXPECT_EQ(FileErrorText(EIO), "I/O error " + std::to_string(EIO));
}

#ifndef _WIN32
TEST(ImportErrors, ReadingAFolderIsAnIoError) {
    TemporaryFolder folder;
    ItemList items("en_US");
    GridRowsInMemory grid;
    EXPECT_EQ(ImportError({folder.Path()}, items, grid), "I/O error " + std::to_string(EISDIR));
}
#endif

} // namespace
