#pragma once

#include "core/import/log_block.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What an item block comes to whatever the item list holds, read on a thread of its own ahead of
// the import: the key its record is looked up by, the record it makes when the key is new, and
// for a record that is there already the few lines that can change it.
struct ForecastBlock {
    std::string type;
    std::string name;
    size_t keyHash = 0; // ItemList::ItemKeyHash(type, name)
    std::string newRecord;
    bool newRecordChanged = false;
    // The weight line's numbers when the record is identified.
    int blockWeight = 0;
    int blockValue = 0;
    int blockLevel = 0;
    bool hasWeightLine = false;
    // The statistic lines after the identity that merge into a record already there (the
    // weight, damage and both armour lines), as offsets into the text read.
    std::vector<std::pair<size_t, size_t>> existingRecordLines;
    // As the block leaves them, for the blocks after it.
    bool seenHitRoll = false;
    bool seenDamRoll = false;
};

// Watches a LogImport that reads lines apart from any item list (every key is taken as new and
// nothing is stored) and tells which blocks it can forecast. A block can be forecast when it
// begins with a header line that has a name of its own, its record is identified once, no
// "Affects " line comes before that (a hit-roll line there would read what the block before
// left), and an empty line commits it: then nothing read before its header line matters.
class BlockForecast {
public:
    // `text` holds every line the import will be given.
    explicit BlockForecast(std::string_view text) : text_(text) {}

    // A header line begins the next block.
    void HeaderLine(bool ownName);
    void Identified(const LogBlock& block);
    // A line given to the statistic-line step.
    void StatisticLine(std::string_view line, const LogBlock& block);
    void Committed(const LogBlock& block);

    // True once the block since the last header line has been committed; Take then gives it
    // when it can be forecast, and a false `forecast` when not.
    bool BlockEnded() const { return ended_; }
    ForecastBlock Take(bool& forecast);

private:
    std::string_view text_;
    ForecastBlock block_;
    bool ownName_ = false;
    int identities_ = 0;
    bool affectsBeforeIdentity_ = false;
    bool ended_ = false;
};
