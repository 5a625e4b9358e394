#pragma once

#include <string>

// The state of the item block being read from a log file. Every file starts with a fresh one.
struct LogBlock {
    bool BlockOpen = false;
    // -2: record not yet identified; -1: the block makes a new record; 0 or more: the position
    // of the block's existing record in the ItemList.
    int RecordIndex = -2;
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
