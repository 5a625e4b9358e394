/*
 * Gathers what one log block would do to the item list and appends it to the shared result in
 * into_. A header line resets the state, the identity sets the key and block numbers, later
 * statistic lines add merge lines, and the commit takes the work record. Keep then stores or drops
 * the block.
 */
#include "core/import/block_forecast.h"

#include "core/import/deferred_item_list.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"

void BlockForecast::HeaderLine(bool nameKnown) {
    nameKnown_ = nameKnown;
    identities_ = 0;
    affectsBeforeIdentity_ = false;
    ended_ = false;
}

void BlockForecast::Identified(const LogBlock& block) {
    ++identities_;
    AssignItemKey(key_, block.WearLocation, block.ItemName);
    block_.blockWeight = block.BlockWeight;
    block_.blockValue = block.BlockValue;
    block_.blockLevel = block.BlockLevel;
    block_.hasWeightLine = block.HasWeightLine;
    // Clearing here and not at the header is enough, since Keep accepts only blocks with exactly
    // one identity.
    existingRecordLines_.clear();
}

void BlockForecast::StatisticLine(std::string_view line, const LogBlock& block) {
    if (block.RecordIndex == UnidentifiedRecord) {
        // One such line before the identity rules out the whole block.
        affectsBeforeIdentity_ = affectsBeforeIdentity_ || line.starts_with("Affects ");
        return;
    }
    if (const std::optional<RecordMergeLine> merge = ReadRecordMergeLine(line))
        existingRecordLines_.push_back(*merge);
}

void BlockForecast::Committed(const LogBlock& block) {
    newRecord_ = block.WorkRecord;
    block_.newRecordChanged = block.WorkRecord != block.RecordAtStart;
    block_.seenHitRoll = block.SeenHitRoll;
    block_.seenDamRoll = block.SeenDamRoll;
    ended_ = true;
}

TextSpan BlockForecast::KeepText(std::string_view text) {
    // An offset stays valid when the text grows: 5 characters added to 10 give {10, 5}.
    const TextSpan span{into_.text.size(), text.size()};
    into_.text += text;
    return span;
}

bool BlockForecast::Keep() {
    ended_ = false;
    const bool forecast = nameKnown_ && identities_ == 1 && !affectsBeforeIdentity_;
    // Without a new header, a second call keeps nothing.
    nameKnown_ = false;
    if (!forecast)
        return false;
    block_.key = KeepText(key_);
    block_.newRecord = newRecord_;
    const ItemList::HashedKey hashed = ItemList::HashedKey::Of(key_);
    block_.keyHash = hashed.hash;
    block_.waitingHash = DeferredItemList::WaitingHash(hashed);
    block_.firstExistingRecordLine = into_.existingRecordLines.size();
    block_.existingRecordLineCount = existingRecordLines_.size();
    into_.existingRecordLines.insert(into_.existingRecordLines.end(), existingRecordLines_.begin(),
                                     existingRecordLines_.end());
    into_.blocks.push_back(std::move(block_));
    return true;
}
