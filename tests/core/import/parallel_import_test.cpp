// A log read on several threads, stretch by stretch, gives what one thread gives: the same
// records, changed records, update count and errors, wherever the stretches begin.

#include "core/base/orv_error.h"
#include "core/base/text.h"
#include "core/import/changed_records.h"
#include "core/import/import_logs.h"
#include "core/store/item_record.h"
#include "tests/support/import_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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
    std::vector<std::string> changed;
    int updates = -1;
    std::string error;

    bool operator==(const Outcome&) const = default;
};

std::vector<std::string> InListOrder(const ChangedRecords& changed, const ItemList& items) {
    const std::vector<std::string_view> records = changed.InListOrder(items);
    return {records.begin(), records.end()};
}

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
    ChangedRecords changed;
    Outcome outcome;
    try {
        outcome.updates = ImportLogs(paths, bench.items, changed, progress, reading);
    } catch (const OrvError& error) {
        outcome.error = error.what();
    }
    outcome.records = bench.Records();
    outcome.changed = InListOrder(changed, bench.items);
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
// left; an auctioned item's header after another block, which ended the auction's name.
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
                            "It is worn with wear location:  wield\n\n"
                            "Auction: A new item is being auctioned: a steel shield at 9 gold.\n"
                            "Object 'a cap' is an armor, with wear location:  head\n"
                            "Armor class is 4.\n\n"
                            "Object 'steel' is an armor, special properties:  magic\n"
                            "It is worn with wear location:  head\n"
                            "Armor class is 6.\n\n";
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

// The list an import starts from.
struct Start {
    std::string locale = "en_US";
    std::vector<std::string> records;
};

template <typename Run> Outcome OutcomeOf(const Start& start, const Run& run) {
    ItemList items(start.locale);
    for (const std::string& record : start.records)
        items.Add(record);
    ChangedRecords changed;
    Outcome outcome;
    try {
        outcome.updates = run(items, changed);
    } catch (const OrvError& error) {
        outcome.error = error.what();
    }
    outcome.records = {items.begin(), items.end()};
    outcome.changed = InListOrder(changed, items);
    return outcome;
}

Outcome Deferred(const Start& start, const std::vector<std::string>& paths,
                 const LogReading& reading, const ImportProgressHandler& progress = {}) {
    return OutcomeOf(start, [&](ItemList& items, ChangedRecords& changed) {
        return ImportLogs(paths, items, changed, progress, reading);
    });
}

// The import of an open file, as the log follower's, adds each record to the list at once.
Outcome OneByOne(const Start& start, const std::string& path) {
    return OutcomeOf(start, [&](ItemList& items, ChangedRecords& changed) {
        LogImport import(items, changed);
        std::FILE* file = std::fopen(path.c_str(), "rb");
        try {
            import.ImportLog(file);
        } catch (const OrvError&) {
            std::fclose(file);
            throw;
        }
        std::fclose(file);
        return import.ImportUpdateCount();
    });
}

bool HoldsRecordWith(const Outcome& outcome, const std::string& text) {
    return std::any_of(outcome.records.begin(), outcome.records.end(),
                       [&](const std::string& record) { return Contains(record, text); });
}

std::string Ring(const std::string& name, int level) {
    std::string record = NewItemRecord("finger", name);
    SetField(record, FieldLv, std::to_string(level));
    SetField(record, FieldWgt, "1");
    SetField(record, FieldValue, "50");
    SetField(record, FieldProperties, "");
    SetField(record, FieldOther, "jewelry");
    return record;
}

std::string RingBlock(const std::string& name, int level) {
    return "Object '" + name + "' is a jewelry, with wear location:  finger\n" +
           "Its weight is 1, value is 50, and level is " + std::to_string(level) + ".\n\n";
}

// An import adds its new records to the list at its end, all at once: the list, the changed
// records and the update count come out as when each record goes into the list as its block ends.
TEST(DeferredAdds, GiveWhatAddingEachRecordAtOnceGives) {
    struct Case {
        std::string name;
        Start start;
        std::string log;
        std::vector<std::string> shown, hidden; // texts that some record / no record holds
    };
    const std::string caseVariants = RingBlock("a jade ring", 3) + RingBlock("a Jade Ring", 3) +
                                     RingBlock("a COPPER RING", 2) + RingBlock("a copper ring", 2) +
                                     RingBlock("a Copper Ring", 2) + RingBlock("a bone ring", 2) +
                                     RingBlock("a Bone Ring", 1);
    const std::vector<Case> cases = {
        {"many rounds of the fixtures", {}, GeneratedLog(12), {" 6  |"}, {}},
        // The second block finds the record the first one made and lowers its level.
        {"a later block improves a new record",
         {},
         "Object 'a bone ring' is a treasure, with wear location:  finger\n"
         "Its weight is 1, value is 120, and level is 8.\nAffects mana by 10.\n\n"
         "Object 'a bone ring' is a treasure, with wear location:  finger\n"
         "Its weight is 1, value is 120, and level is 5.\nAffects mana by 12.\n\n",
         {"finger | bone ring  | 5 |"},
         {"| 8 |"}},
        // A known record changed to equal a new one but for case goes; new records equal to one
        // present (new or known) but for case are not added, so that a later block of the name
        // makes another, and a change to the known one does not bring them back.
        {"case variants of new and known records",
         {"en_US", {Ring("Jade Ring", 4), Ring("Bone Ring", 2)}},
         caseVariants + RingBlock("a copper ring", 1),
         {"finger | jade ring  | 3 |", "COPPER RING  | 2 |", "copper ring  | 1 |",
          "Bone Ring  | 1 |"},
         {"Jade Ring", "copper ring  | 2 |", "Copper Ring", "bone ring"}},
        // Where the collator tells I from i, "RING" and "ring" are different records.
        {"case variants in Turkish",
         {"tr_TR", {Ring("Jade Ring", 4), Ring("Bone Ring", 2)}},
         caseVariants,
         {"COPPER RING  | 2 |", "copper ring  | 2 |", "Bone Ring  | 1 |"},
         {"Copper Ring", "bone ring"}},
        // Names that begin with another's key: the lookup takes the first record in the list's
        // order that begins with the key, known or new; here the first block's.
        {"names that begin with another's key",
         {"en_US", {NewItemRecord("head", "cap  | m")}},
         "Object 'a cap  | zz' is an armor, with wear location:  head\nArmor class is 1.\n\n"
         "Object 'a cap  | aa' is an armor, with wear location:  head\nArmor class is 2.\n\n"
         "Object 'a cap' is an armor, with wear location:  head\nArmor class is 9.\n\n"
         "Object 'a cap  | aa' is an armor, with wear location:  head\nArmor class is 4.\n\n",
         {"head | cap  | 0 | 9 |", "head | cap  | m  |"},
         {"head | cap  | 0 | 1 |"}},
    };
    TemporaryFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.Write("1.log", c.log);
        const Outcome oneByOne = OneByOne(c.start, path);
        ASSERT_EQ(oneByOne.error, "") << c.name;
        ASSERT_GT(oneByOne.updates, 1) << c.name;
        for (const std::string& text : c.shown)
            EXPECT_TRUE(HoldsRecordWith(oneByOne, text))
                << c.name << ": " << text << " in " << testing::PrintToString(oneByOne.records);
        for (const std::string& text : c.hidden)
            EXPECT_FALSE(HoldsRecordWith(oneByOne, text))
                << c.name << ": " << text << " in " << testing::PrintToString(oneByOne.records);
        for (unsigned jobs : {1u, 3u, 8u})
            for (uint64_t stretch : {ShortStretch, uint64_t{4} << 20})
                EXPECT_EQ(Deferred(c.start, {path}, {jobs, stretch}), oneByOne)
                    << c.name << ", " << jobs << " jobs of " << stretch;
    }
}

// An error or a stop in the middle leaves the list as adding each record at once would.
TEST(DeferredAdds, ErrorOrStopInTheMiddleLeavesTheListOfAddingAtOnce) {
    TemporaryFolder folder;
    const std::string log = GeneratedLog(6);
    const Start start{"en_US", {Ring("Jade Ring", 4)}};
    const std::string failing =
        folder.Write("failing.log", log + RingBlock("a jade ring", 4) +
                                        "Object 'a cape' is an armor, with wear location:  about\n"
                                        "Armor class is many.\n\n" +
                                        log);
    Outcome oneByOne = OneByOne(start, failing);
    ASSERT_NE(oneByOne.error, "");
    for (unsigned jobs : {1u, 8u}) {
        Outcome deferred = Deferred(start, {failing}, {jobs, ShortStretch});
        EXPECT_TRUE(deferred.error.ends_with(oneByOne.error)) << deferred.error;
        deferred.error = oneByOne.error;
        EXPECT_EQ(deferred, oneByOne) << jobs << " jobs";
    }

    const std::string whole = folder.Write("whole.log", log);
    uint64_t stoppedAt = 0;
    const Outcome stopped =
        Deferred(start, {whole}, {4, ShortStretch}, [&](const ImportProgress& progress) {
            stoppedAt = progress.bytesRead;
            return progress.bytesRead < log.size() / 2;
        });
    ASSERT_GT(stoppedAt, 0u);
    ASSERT_LT(stoppedAt, log.size());
    EXPECT_EQ(stopped, OneByOne(start, folder.Write("prefix.log", log.substr(0, stoppedAt))));
}

} // namespace
