/*
 * Runs the filter and export verbs against a small item file and checks their output, status and
 * error text. Before each test the fixture writes the same four records into a fresh temporary
 * folder; Run then calls a verb with string streams standing for its output and errors.
 * ExportedNames goes through Run as well and reduces the CSV to its names, so both verbs are tried
 * on the same items.
 */
#include "app/cli/cli_verbs.h"

#include "tests/support/filter_test_items.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class CliFilterTest : public testing::Test {
protected:
    void SetUp() override {
        std::string text;
        for (const std::string& record : Records())
            text += record + "\r\n";
        folder_.Write("Orv_Item.txt", text);
    }

    // The tests index these records, so a change of their order changes what the cases expect. The
    // sword comes before the axe here, but the list sorts without regard to letter case and puts
    // "a huge axe" first.
    static const std::vector<std::string>& Records() {
        static const std::vector<std::string> records = {
            TestItem("*", "a Long Sword", {{FieldWgt, "20"}, {FieldProperties, "magic"}}),
            TestItem("*", "a huge axe", {{FieldWgt, "90"}}),
            TestItem("body", "a holy plate", {{FieldHP, "10"}, {FieldProperties, "anti-good"}}),
            TestItem("staff", "an oak staff", {{FieldLv, "12"}, {FieldOther, "casts Heal"}}),
        };
        return records;
    }

    // Clears both streams first, since a test may call it several times and its checks then read
    // the last run alone.
    int Run(std::vector<std::string> arguments,
            int (*verb)(const CliContext&, CliArguments) = RunFilter) {
        out_.str("");
        err_.str("");
        const CliContext context{folder_.Path(), out_, err_};
        return verb(context, arguments);
    }

    // The names in the export's CSV, one a row (the names here hold no commas).
    std::vector<std::string> ExportedNames(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--format", "csv"});
        Run(arguments, RunExport);
        std::vector<std::string> names;
        std::istringstream rows(out_.str());
        std::string type, name, rest;
        std::getline(rows, rest); // the header
        // The third read takes all that is left of the row, so commas after the name do no harm.
        while (std::getline(rows, type, ',') && std::getline(rows, name, ',') &&
               std::getline(rows, rest))
            names.push_back(name);
        return names;
    }

    TemporaryFolder folder_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(CliFilterTest, PrintsMatchesInListOrderAndTheCount) {
    EXPECT_EQ(Run({}), 0);
    EXPECT_EQ(out_.str(),
              Records()[0] + "\n" + Records()[2] + "\n" + Records()[3] + "\n3 items filtered\n");
}

TEST_F(CliFilterTest, TakesEveryKindOfCriterion) {
    // A "staff" item is found under the type "hold", and --max-level 12 still admits level 12. The
    // plate is anti-good: a Paladin counts as good and loses it unless --align says Neutral, while
    // a Nephandi stays evil even with Good given.
    const struct {
        std::vector<std::string> arguments;
        std::string firstLine;
    } cases[] = {
        {{"--type", "* (weapon)", "--magic", "--name", " SWORD"}, Records()[0]},
        {{"--type", "*", "--nonmagic"}, "0 items filtered"},
        {{"--type", "hold", "--max-level", "12", "--other", "HEAL"}, Records()[3]},
        {{"--class", "paladin", "--min-hp", "5"}, "0 items filtered"}, // paladin: good
        {{"--class", "Paladin", "--align", "Neutral", "--min-hp", "5"}, Records()[2]},
        {{"--class", "Nephandi", "--align", "Good", "--min-hp", "5"}, Records()[2]}, // evil
        {{"--class", "Mage", "--in-game", "--min-ch", "1"}, "0 items filtered"},
    };
    for (const auto& c : cases) {
        Run(c.arguments);
        // With no match the count is itself the first line, so one comparison serves both kinds of
        // case.
        EXPECT_EQ(out_.str().substr(0, out_.str().find('\n')), c.firstLine) << c.arguments[1];
    }
}

// The filter's weight rules hold with nothing chosen, as in the dialog; the export takes every
// item unless a filter option is given.
TEST_F(CliFilterTest, ExportWithoutFilterOptionsTakesEveryItem) {
    EXPECT_EQ(ExportedNames({}), (std::vector<std::string>{"a huge axe", "a Long Sword",
                                                           "a holy plate", "an oak staff"}));
    // "(any)" chooses no class, yet it counts as a filter option, so the weight rules apply and
    // the axe of weight 90 drops out. The search for AXE below finds nothing for the same reason.
    EXPECT_EQ(ExportedNames({"--class", "(any)"}),
              (std::vector<std::string>{"a Long Sword", "a holy plate", "an oak staff"}));
    EXPECT_EQ(ExportedNames({"--name", "AXE"}), std::vector<std::string>{});
    EXPECT_EQ(Run({"--format", "json"}, RunExport), 0);
    EXPECT_NE(out_.str().find("\"a huge axe\""), std::string::npos) << out_.str();

    folder_.Write("Orv_Item.txt", TestItem("*", "a giant maul", {{FieldWgt, "400"}}) + "\r\n");
    EXPECT_EQ(ExportedNames({}), std::vector<std::string>{"a giant maul"});
    EXPECT_EQ(Run({"--format", "csv"}, RunExport), 0);
}

TEST_F(CliFilterTest, NothingFoundIsStatusOne) {
    EXPECT_EQ(Run({"--name", "nothing"}), 1);
    EXPECT_EQ(out_.str(), "0 items filtered\n");
}

TEST_F(CliFilterTest, WrongOptionsAreUsageErrors) {
    EXPECT_EQ(Run({"--class", "Bard"}), 2);
    EXPECT_EQ(Run({"--type", "wield"}), 2);
    EXPECT_EQ(Run({"--min-hp", "many"}), 2);
    EXPECT_EQ(Run({"--name"}), 2);
    EXPECT_EQ(Run({"--colour", "red"}), 2);
    EXPECT_NE(err_.str().find("--colour"), std::string::npos);
    EXPECT_EQ(out_.str(), "");
}

} // namespace
