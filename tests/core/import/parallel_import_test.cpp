// A log read on several threads, stretch by stretch, gives what one thread gives: the same
// records, grid rows, update count and errors, wherever the stretches begin.

#include "core/base/orv_error.h"
#include "core/import/import_logs.h"
#include "core/store/item_record.h"
#include "tests/support/import_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

const std::filesystem::path Fixtures = ORV_IMPORT_FIXTURES;

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Every fixture log, one after the other, with play between them and the item names numbered
// per round, so that later rounds bring new items and improve the earlier ones.
std::string GeneratedLog(int rounds) {
    std::vector<std::filesystem::path> logs;
    for (const auto& entry : std::filesystem::directory_iterator(Fixtures))
        if (entry.path().extension() == ".log")
            logs.push_back(entry.path());
    std::sort(logs.begin(), logs.end());
    std::string log;
    for (int round = 0; round < rounds; ++round)
        for (const std::filesystem::path& path : logs) {
            std::string text = ReadBytes(path);
            for (size_t at = text.find("' is "); at != std::string::npos;
                 at = text.find("' is ", at + 8)) {
                const std::string mark = " " + std::to_string(round % 7);
                text.insert(at, mark);
                at += mark.size();
            }
            log += text;
            log += "<120hp 80m> \r\nYou say 'Object of my quest'\r\nAuction: nothing new\r\n\r\n";
        }
    return log;
}

struct Outcome {
    std::vector<std::string> records;
    std::vector<std::string> rows;
    int updates = -1;
    std::string error;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << outcome.updates << " updates, " << outcome.records.size() << " records, error '"
         << outcome.error << "'";
}

Outcome Import(const std::vector<std::string>& paths, const LogReading& reading,
               const ImportProgressHandler& progress = {}) {
    ImportBench bench;
    for (const std::string& record :
         {std::string("* | rusty dagger  | 4 |  |  | 1 | 5 |  |  |  |  |  |  |  |  |  |  |  |  | 3 "
                      "| 10 |  | "),
          std::string("head | cap 2  | 9 | 4 | -1 |  |  |  |  |  |  |  |  |  |  |  |  |  |  | 1 | "
                      "5 |  | ")})
        bench.items.Add(record);
    Outcome outcome;
    try {
        outcome.updates = ImportLogs(paths, bench.items, bench.grid, progress, reading);
    } catch (const OrvError& error) {
        outcome.error = error.what();
    }
    outcome.records = bench.Records();
    for (int row = 1; row < bench.grid.RowCount(); ++row)
        outcome.rows.push_back(bench.grid.Row(row));
    return outcome;
}

// Stretches of a few hundred bytes begin at most of the header lines.
constexpr uint64_t ShortStretch = 300;

TEST(ParallelImport, AnyNumberOfJobsGivesTheResultOfOne) {
    TemporaryFolder folder;
    const std::vector<std::string> paths = {folder.Write("1.log", GeneratedLog(12)),
                                            folder.Write("2.log", GeneratedLog(3))};
    const Outcome one = Import(paths, {1});
    ASSERT_GT(one.updates, 50);
    ASSERT_EQ(one.error, "");
    for (unsigned jobs : {2u, 3u, 8u})
        for (uint64_t stretch : {ShortStretch, uint64_t{4096}})
            EXPECT_EQ(Import(paths, {jobs, stretch}), one) << jobs << " jobs of " << stretch;
}

// Blocks that depend on lines before their header line are merged one by one: wherever a
// stretch begins, they come out as on one thread. A name taken from an auction line before the
// stretch; a second wear-location line, which starts a new record afresh but leaves a known one
// alone; a weapon's hit-roll line before its wear location, which reads what the block before
// left.
TEST(ParallelImport, BlocksThatReadTheLinesBeforeThemComeOutAsOnOneThread) {
    const std::string log = "Object 'a spear' is a weapon, with wear location:  wield\n"
                            "Affects hit roll by 1.\n\n"
                            "Object 'a cap' is an armor, with wear location:  head\n"
                            "Armor class is 1.\n\n"
                            "Auction: A new item is being auctioned: a bronze helm at 10 gold.\n"
                            "Object 'a hood' is an armor, with wear location:  head\n"
                            "Object 'bronze' is an armor, special properties:  magic\n"
                            "It is worn with wear location:  head\n"
                            "Armor class is 3.\n\n"
                            "Object 'a cap' is an armor, with wear location:  head\n"
                            "Armor class is 5.\n"
                            "It is worn with wear location:  head\n"
                            "Armor class is 2.\n\n"
                            "Object 'a spear' is a weapon, with wear location:  wield\n"
                            "Affects hit roll by 1.\n\n"
                            "Object 'a pike' is a weapon.\n"
                            "Affects hit roll by 2.\n"
                            "It is worn with wear location:  wield\n\n";
    TemporaryFolder folder;
    const std::vector<std::string> paths = {folder.Write("1.log", log + log)};
    const Outcome one = Import(paths, {1});
    ASSERT_EQ(one.error, "");
    for (uint64_t stretch = 20; stretch < 400; stretch += 3)
        EXPECT_EQ(Import(paths, {3, stretch}), one) << "stretches of " << stretch;
}

// The error names the line where one thread meets it, and the blocks before it stay merged.
TEST(ParallelImport, ErrorInALaterStretchKeepsTheBlocksBeforeIt) {
    TemporaryFolder folder;
    const std::string log = GeneratedLog(6);
    const std::vector<std::string> paths = {
        folder.Write("1.log", log +
                                  "Object 'a cape' is an armor, with wear location:  about\n"
                                  "Armor class is many.\n\n" +
                                  log),
        folder.Write("2.log", GeneratedLog(1))};
    const Outcome one = Import(paths, {1});
    const std::string line = std::to_string(std::count(log.begin(), log.end(), '\n') + 2);
    ASSERT_EQ(one.error, paths[0] + ", line " + line +
                             ": 'many' is not a valid integer value; the log chosen after it was "
                             "not read");
    for (unsigned jobs : {2u, 8u})
        EXPECT_EQ(Import(paths, {jobs, ShortStretch}), one) << jobs << " jobs";
}

TEST(ParallelImport, CtrlZEndsTheFileInAnyStretch) {
    TemporaryFolder folder;
    const std::vector<std::string> paths = {folder.Write(
        "1.log", GeneratedLog(4) + "\x1a and the rest is not read\n" + GeneratedLog(4))};
    const Outcome one = Import(paths, {1});
    EXPECT_EQ(Import(paths, {8, ShortStretch}), one);
    EXPECT_EQ(Import({folder.Write("2.log", GeneratedLog(4))}, {1}).records, one.records);
}

// A stop after a stretch keeps what a whole import of the log up to its end gives.
TEST(ParallelImport, StopKeepsTheStretchesMerged) {
    TemporaryFolder folder;
    const std::string log = GeneratedLog(6);
    const std::vector<std::string> paths = {folder.Write("1.log", log)};
    uint64_t stoppedAt = 0;
    const Outcome stopped = Import(paths, {4, ShortStretch}, [&](const ImportProgress& progress) {
        stoppedAt = progress.bytesRead;
        return progress.bytesRead < log.size() / 2;
    });
    ASSERT_GT(stoppedAt, 0u);
    ASSERT_LT(stoppedAt, log.size());
    const Outcome prefix = Import({folder.Write("prefix.log", log.substr(0, stoppedAt))}, {1});
    ASSERT_GT(prefix.updates, 0);
    EXPECT_EQ(stopped, prefix);
}

} // namespace
