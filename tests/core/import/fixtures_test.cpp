// Whole log files with the item list they must leave: NAME.log imported into the records of
// NAME.items (when present) must give exactly the records of NAME.expected.

#include "core/import/changed_records.h"
#include "core/import/import_logs.h"
#include "core/import/log_line_reader.h"
#include "tests/support/import_test_support.h"
#include "tests/support/test_case_name.h"

#include <gtest/gtest.h>

namespace {

const std::filesystem::path Fixtures = ORV_IMPORT_FIXTURES;

// Lines are split at line feeds only and compared as read. A carriage return in a fixture would
// stay at the end of its record and make the comparison fail. A file that cannot be opened gives
// no lines.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream file(path, std::ios::binary);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// The parameter is the base name the fixture files share.
class ImportFixture : public testing::TestWithParam<const char*> {};

TEST_P(ImportFixture, LeavesTheExpectedRecords) {
    const std::string name = GetParam();
    ItemList items("en_US");
    if (std::filesystem::exists(Fixtures / (name + ".items")))
        for (const std::string& record : ReadLines(Fixtures / (name + ".items")))
            items.Add(record);
    ChangedRecords changed;
    const std::vector<std::string> paths = {(Fixtures / (name + ".log")).string()};
    ImportLogs(paths, items, changed);
    // The whole list is compared in its order, so an extra, missing or misplaced record fails as
    // well as a wrong field.
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.end()),
              ReadLines(Fixtures / (name + ".expected")));
}

// A new name here needs its .log and .expected beside the others. GoogleTest allows only letters,
// digits and underscores in a parameter's name, so the hyphenated names cannot be used as they
// stand.
INSTANTIATE_TEST_SUITE_P(Logs, ImportFixture,
                         testing::Values("new-weapon-enchanted", "existing-record-improved",
                                         "auction-named-item", "container", "wand",
                                         "dropped-at-end-of-file", "take-wear-location",
                                         "telnet-nul"),
                         [](const auto& info) { return TestCaseName(info.param); });

// The count runs on from one log to the next. Five changes give five records here, so no record is
// changed twice.
TEST(ImportLogs, CountsOverAllFiles) {
    ItemList items("en_US");
    ChangedRecords changed;
    const std::vector<std::string> paths = {(Fixtures / "wand.log").string(),
                                            (Fixtures / "take-wear-location.log").string()};
    EXPECT_EQ(ImportLogs(paths, items, changed), 5);
    EXPECT_EQ(changed.InListOrder(items).size(), 5u);
}

} // namespace
