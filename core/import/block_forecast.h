#pragma once

#include "core/import/log_block.h"
#include "core/import/statistic_line.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TextSpan {
    size_t begin = 0;
    size_t length = 0;
};

// What an item block comes to whatever the item list holds, read on a thread of its own ahead of
// the import: the key its record is looked up by, the record it makes when the key is new, and
// for a record that is there already the few lines that can change it.
struct ForecastBlock {
    TextSpan key;             // the item key (ItemKey), in Forecasts::text
    size_t keyHash = 0;       // ItemList::HashedKey::Of(key).hash
    uint64_t waitingHash = 0; // DeferredItemList::WaitingHash(key)
    std::string newRecord;    // made here, so that the merging thread need only take it
    bool newRecordChanged = false;
    // The weight line's numbers when the record is identified.
    int blockWeight = 0;
    int blockValue = 0;
    int blockLevel = 0;
    bool hasWeightLine = false;
    // The statistic lines after the identity that merge into a record already there (the
    // weight, damage and both armour lines), read: these of Forecasts::existingRecordLines.
    size_t firstExistingRecordLine = 0;
    size_t existingRecordLineCount = 0;
    // As the block leaves them, for the blocks after it.
    bool seenHitRoll = false;
    bool seenDamRoll = false;
};

// The forecasts of a stretch of lines, their texts side by side, so that they cost a few
// allocations however many there are.
struct Forecasts {
    std::vector<ForecastBlock> blocks;
    std::string text;
    std::vector<RecordMergeLine> existingRecordLines;

    std::string_view Text(TextSpan span) const {
        return std::string_view(text).substr(span.begin, span.length);
    }
};

// Watches a LogImport that reads lines apart from any item list (every key is taken as new and
// nothing is stored) and tells which blocks it can forecast. A block can be forecast when it
// begins with a header line whose name is known (its own, or an auctioned item's named by an
// auction line among the lines given), its record is identified once, no "Affects " line comes
// before that (a hit-roll line there would read what the block before left), and an empty line
// commits it: then nothing read before its header line matters.
class BlockForecast {
public:
    explicit BlockForecast(Forecasts& into) : into_(into) {}

    // A header line begins the next block; `nameKnown` tells whether its name depends on
    // nothing read before the lines given.
    void HeaderLine(bool nameKnown);
    void Identified(const LogBlock& block);
    // A line given to the statistic-line step. A number that does not convert throws OrvError,
    // as the step does.
    void StatisticLine(std::string_view line, const LogBlock& block);
    void Committed(const LogBlock& block);

    // True once the block since the last header line has been committed; Keep then adds its
    // forecast when it can be forecast, and tells whether it could.
    bool BlockEnded() const { return ended_; }
    bool Keep();

private:
    TextSpan KeepText(std::string_view text);

    Forecasts& into_;
    ForecastBlock block_;
    std::string key_;
    std::string newRecord_;
    std::vector<RecordMergeLine> existingRecordLines_;
    bool nameKnown_ = false;
    int identities_ = 0;
    bool affectsBeforeIdentity_ = false;
    bool ended_ = false;
};
