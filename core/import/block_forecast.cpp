#include "core/import/block_forecast.h"

#include "core/store/item_list.h"

#include <array>
#include <utility>

namespace {

using namespace std::string_view_literals;
// The statistic lines that merge into a record that is there already.
constexpr std::array ExistingRecordPrefixes = {"Its weight is "sv, "Damage is "sv,
                                               "Armor class is "sv, "Affects armor class by "sv};

} // namespace

void BlockForecast::HeaderLine(bool ownName) {
    block_ = ForecastBlock();
    ownName_ = ownName;
    identities_ = 0;
    affectsBeforeIdentity_ = false;
    ended_ = false;
}

void BlockForecast::Identified(const LogBlock& block) {
    ++identities_;
    block_.type = block.WearLocation;
    block_.name = block.ItemName;
    block_.blockWeight = block.BlockWeight;
    block_.blockValue = block.BlockValue;
    block_.blockLevel = block.BlockLevel;
    block_.hasWeightLine = block.HasWeightLine;
    block_.existingRecordLines.clear();
}

void BlockForecast::StatisticLine(std::string_view line, const LogBlock& block) {
    if (block.RecordIndex == UnidentifiedRecord) {
        affectsBeforeIdentity_ = affectsBeforeIdentity_ || line.starts_with("Affects ");
        return;
    }
    for (std::string_view prefix : ExistingRecordPrefixes)
        if (line.starts_with(prefix)) {
            block_.existingRecordLines.emplace_back(line.data() - text_.data(), line.size());
            return;
        }
}

void BlockForecast::Committed(const LogBlock& block) {
    block_.newRecord = block.WorkRecord;
    block_.newRecordChanged = block.WorkRecord != block.RecordAtStart;
    block_.seenHitRoll = block.SeenHitRoll;
    block_.seenDamRoll = block.SeenDamRoll;
    ended_ = true;
}

ForecastBlock BlockForecast::Take(bool& forecast) {
    forecast = ownName_ && identities_ == 1 && !affectsBeforeIdentity_;
    ended_ = false;
    ownName_ = false;
    if (forecast)
        block_.keyHash = ItemList::ItemKeyHash(block_.type, block_.name);
    return std::move(block_);
}
