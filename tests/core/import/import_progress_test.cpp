// An import tells how far it has come, once per read buffer, and stops when asked, keeping what
// it merged.

#include "core/import/changed_records.h"
#include "core/import/import_logs.h"
#include "core/import/import_progress.h"
#include "core/store/item_record.h"
#include "tests/support/import_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Report {
    uint64_t bytesRead;
    uint64_t totalBytes;
    std::string path;
};

// Talk that holds no item, about `bytes` long.
std::string Talk(size_t bytes) {
    const std::string line = "Gandalf says 'you shall not pass'.\r\n";
    std::string talk;
    while (talk.size() < bytes)
        talk += line;
    return talk;
}

const std::string HatBlock = "Object 'a hat' is an armor, with wear location:  head\n\n";
const std::string CapeBlock = "Object 'a cape' is an armor, with wear location:  about\n\n";

// One thread reports each read buffer; several report each stretch merged (ParallelImport).
TEST(ImportProgress, ReportedPerReadBufferUpToTheTotalOfAllLogs) {
    TemporaryFolder folder;
    const std::string talk = Talk(600 * 1024);
    const std::vector<std::string> paths = {folder.Write("long.log", HatBlock + talk),
                                            folder.Write("short.log", CapeBlock)};
    const uint64_t total = HatBlock.size() + talk.size() + CapeBlock.size();
    ItemList items("en_US");
    ChangedRecords changed;
    std::vector<Report> reports;
    EXPECT_EQ(ImportLogs(paths, items, changed,
                         [&](const ImportProgress& progress) {
                             reports.push_back({progress.bytesRead, progress.totalBytes,
                                                std::string(progress.path)});
                             return true;
                         },
                         {1}),
              2);

    // Far fewer reports than the 17,000 lines read.
    ASSERT_GE(reports.size(), 3u);
    EXPECT_LE(reports.size(), 8u);
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].totalBytes, total);
        if (i > 0)
            EXPECT_GE(reports[i].bytesRead, reports[i - 1].bytesRead);
    }
    EXPECT_EQ(reports.front().path, paths[0]);
    EXPECT_LT(reports.front().bytesRead, HatBlock.size() + talk.size());
    EXPECT_EQ(reports.back().path, paths[1]);
    EXPECT_EQ(reports.back().bytesRead, total);
}

// A stop is no error: the lines read so far are merged, the block still open is dropped, the
// logs after are not read, and the records changed until then are told.
TEST(ImportProgress, StopEndsTheImportAfterTheBufferRead) {
    TemporaryFolder folder;
    const std::vector<std::string> paths = {
        folder.Write("1.log", HatBlock + Talk(300 * 1024) + CapeBlock),
        folder.Write("2.log", "Object 'iron greaves' is an armor, with wear location:  legs\n\n")};
    ItemList items("en_US");
    ChangedRecords changed;
    int reports = 0;
    EXPECT_EQ(ImportLogs(paths, items, changed,
                         [&](const ImportProgress&) {
                             ++reports;
                             return false;
                         }),
              1);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(items.Count(), 1);
    EXPECT_GE(items.FindItem("head", "hat"), 0);
    const std::vector<std::string_view> records = changed.InListOrder(items);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(GetField(records[0], FieldName), "hat");
}

TEST(ImportProgress, Texts) {
    constexpr uint64_t MB = 1024 * 1024;
    const struct {
        uint64_t bytes;
        const char* text;
    } sizes[] = {{0, "0 B"},           {900, "900 B"},        {1023, "1023 B"},
                 {1024, "1.0 KB"},     {12 * 1024, "12 KB"},  {MB * 19 / 2, "9.5 MB"},
                 {240 * MB, "240 MB"}, {2048 * MB, "2.0 GB"}, {10 * 1024 * MB, "10 GB"}};
    for (const auto& size : sizes)
        EXPECT_EQ(ByteSizeText(size.bytes), size.text) << size.bytes;

    EXPECT_EQ(BytesReadText({240 * MB, 2048 * MB, {}}), "240 MB of 2.0 GB");
    EXPECT_EQ(BytesReadText({240 * MB, 0, {}}), "240 MB");
    EXPECT_EQ(PercentRead({240 * MB, 2048 * MB, {}}), 11);
    EXPECT_EQ(PercentRead({0, 0, {}}), 100);
    EXPECT_EQ(PercentRead({5, 3, {}}), 100);
}

} // namespace
