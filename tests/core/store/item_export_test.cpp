// The items for other programs: RFC 4180 CSV and JSON, in UTF-8, keyed by the grid's captions.

#include "core/base/csv_field.h"
#include "core/store/data_file.h"
#include "core/store/item_export.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Binary mode keeps each CR LF as two bytes, so the comparisons see line ends as they stand. A
// file that cannot be opened yields an empty text, which then fails the comparison.
std::string FixtureText(const std::string& name) {
    std::ifstream file(std::string(ORV_LOG_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The fixture's records in file order (the order of the list they were written from).
std::vector<std::string> FixtureRecords() {
    return SplitLines(FixtureText("export.items"));
}

// The views point into the strings of the given vector, which must therefore outlive them; the
// callers hold it in a local variable until the comparison is done.
std::vector<std::string_view> Views(const std::vector<std::string>& records) {
    return {records.begin(), records.end()};
}

// A comma, a quote, a CR or an LF calls for quotes; spaces at the ends do not. A lone quote
// becomes four: one doubled, inside the enclosing pair.
TEST(CsvField, QuotesOnlyWhatNeedsItAndDoublesQuotes) {
    const struct {
        std::string text, field;
    } cases[] = {
        {"", ""},
        {"long sword", "long sword"},
        {" spaces kept ", " spaces kept "},
        {"a, b", "\"a, b\""},
        {"the \"old\"", "\"the \"\"old\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"line\nfeed", "\"line\nfeed\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

TEST(ItemExport, CsvOfTheFixtureByteForByte) {
    const std::vector<std::string> records = FixtureRecords();
    EXPECT_EQ(ItemsAsCsv(Views(records)), FixtureText("export.csv"));
}

TEST(ItemExport, JsonOfTheFixtureByteForByte) {
    const std::vector<std::string> records = FixtureRecords();
    EXPECT_EQ(ItemsAsJson(Views(records)), FixtureText("export.json"));
}

// The CSV header ends in CR LF, the JSON array in LF alone.
TEST(ItemExport, NoRecordsGiveTheHeaderAloneAndAnEmptyArray) {
    EXPECT_EQ(ItemsAsCsv({}), "Type,Name,Lv,AC,-AC,d1,d2,HR,DR,HP,MP,ST,DE,CO,IN,WI,LK,CH,MV,Wgt,"
                              "Value,Properties,Other\r\n");
    EXPECT_EQ(ItemsAsJson({}), "[]\n");
}

} // namespace
