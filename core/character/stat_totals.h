#pragma once

#include <array>
#include <string>
#include <string_view>

class ItemList;

constexpr int EquipmentSlotCount = 27;

// The seven base statistics of a profile, in the order ST, DE, CO, IN, WI, LK, CH.
using BaseStats = std::array<int, 7>;

// The item name chosen for each wear slot, slot 1 first; empty for an empty slot.
using SlotItemNames = std::array<std::string, EquipmentSlotCount>;

// What the character view shows for a profile: the bonus text of each slot (column 2 of the
// equipment grid, slot 1 first) and the text of each result label.
struct StatTotals {
    std::array<std::string, EquipmentSlotCount> SlotBonusTexts;
    std::string ResultST, ResultDE, ResultCO, ResultIN, ResultWI, ResultLK, ResultCH;
    std::string ResultHR, ResultDR;
    std::string ResultSvSp, ResultSvBr, ResultSvPo, ResultSvPa, ResultSvRo;
    std::string ResultHP, ResultMP;
    std::string ResultAffects;
};

// Computes everything from scratch: the class index (-1 for none), the base statistics and
// the slots' item names against the item list, each slot's item found with FindItem.
StatTotals RecalculateStats(int classIndex, const BaseStats& base, const SlotItemNames& slots,
                            const ItemList& items);

std::string FormatStatWithCap(int value, int limit);
std::string FormatSigned(int value);
int ParseSignedTail(std::string_view word);
