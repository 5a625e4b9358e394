#pragma once

#include <string>

// RecordIndex before the block's record is identified.
constexpr int UnidentifiedRecord = -2;
// RecordIndex of a block that makes a new record: what FindItem gives for a key no record has.
constexpr int NewRecordIndex = -1;

// The state of the item block being read from a log file. Every file starts with a fresh one.
struct LogBlock {
    bool BlockOpen = false;
    // UnidentifiedRecord, NewRecordIndex, or (0 or more) the record index of the block's
    // existing record in the import's DeferredItemList.
    int RecordIndex = UnidentifiedRecord;
    std::string ItemName;
    std::string AuctionName;
    std::string TypeWord;
    bool IsWeapon = false;
    std::string WearLocation;
    std::string PropertiesText;
    int BlockWeight = 0;
    int BlockValue = 0;
    int BlockLevel = 0;
    // The block read its own weight line; without one the level of an existing record stays.
    bool HasWeightLine = false;
    std::string OtherWords;
    bool SeenHitRoll = false;
    bool SeenDamRoll = false;
    std::string WorkRecord;
    std::string RecordAtStart;
};
