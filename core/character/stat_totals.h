#pragma once

#include "core/character/base_stats.h"
#include "core/character/equipment_slots.h"

#include <array>
#include <string>
#include <string_view>

class ItemList;

// What the character view shows for a profile: the bonus text of each slot (column 2 of the
// equipment grid, slot 1 first) and the text of each result label.
struct StatTotals {
    std::array<std::string, EquipmentSlotCount> SlotBonusTexts;
    std::string ResultST, ResultDE, ResultCO, ResultIN, ResultWI, ResultLK, ResultCH;
    std::string ResultHR, ResultDR;
    std::string ResultSvSp, ResultSvBr, ResultSvPo, ResultSvPa, ResultSvRo;
    std::string ResultHP, ResultMP;
    // The resistances, susceptibilities, immunities and effects, each entry ending in a CR.
    std::string ResultAffects;
};

// Computes everything from scratch: the class index (-1 for none), the base statistics and
// the slots' item names against the item list, each slot's item found with FindItem.
StatTotals RecalculateStats(int classIndex, const BaseStats& base, const SlotItemNames& slots,
                            const ItemList& items);

// Sums are 64-bit, so that no set of item numbers, however large, overflows them.

// The value, with the number that counts outside parentheses and the sum inside when the sum
// is below 3 ("3(1)") or above the limit ("20(23)").
std::string FormatStatWithCap(long long value, int limit);
// The value with its sign, "+" for 0 too.
std::string FormatSigned(long long value);
// The signed number after a saving-throw word's four letters ("SvSp-10" gives -10); the sign
// alone, +1 or -1, when no whole number follows it.
long long ParseSignedTail(std::string_view word);
