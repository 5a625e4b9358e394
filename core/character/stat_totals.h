#pragma once

#include "core/character/base_stats.h"
#include "core/character/equipment_slots.h"

#include <array>
#include <string>
#include <string_view>

class ItemList;
class RecordFieldViews;

// The totals as numbers, named as the result labels name them.
enum TotalStat {
    TotalST,
    TotalDE,
    TotalCO,
    TotalIN,
    TotalWI,
    TotalLK,
    TotalCH,
    TotalHR,
    TotalDR,
    TotalHP,
    TotalMP,
    TotalSvSp,
    TotalSvBr,
    TotalSvPo,
    TotalSvPa,
    TotalSvRo,
};
constexpr int TotalStatCount = 16;
constexpr std::array<std::string_view, TotalStatCount> TotalStatNames = {
    "ST", "DE", "CO", "IN",   "WI",   "LK",   "CH",   "HR",
    "DR", "HP", "MP", "SvSp", "SvBr", "SvPo", "SvPa", "SvRo"};

// What items add to each total, by TotalStat, before base values, limits and strength bonuses.
using ItemSums = std::array<long long, TotalStatCount>;
// The value of each total that counts: a statistic within 3 and its class limit, HR and DR with
// the strength bonuses, the other totals the items' sums.
using TotalValues = std::array<long long, TotalStatCount>;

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
    TotalValues Values{};
};

// Computes everything from scratch: the class index (-1 for none), the base statistics and
// the slots' item names against the item list, each slot's item found with FindItem.
StatTotals RecalculateStats(int classIndex, const BaseStats& base, const SlotItemNames& slots,
                            const ItemList& items);

// The highest value of each statistic that counts for the class (-1 for none): 25 for the
// class's own statistic, 20 for the others.
BaseStats ClassStatCaps(int classIndex);

// What one item record adds to the totals.
ItemSums ItemBonusSums(std::string_view record);
ItemSums ItemBonusSums(const RecordFieldViews& record);

// The totals that count for the class with these base statistics and item sums.
TotalValues CountedTotals(int classIndex, const BaseStats& base, const ItemSums& sums);

// The hit-roll and damage-roll bonuses of a strength total, brought into 3..limit first.
int StrengthHitBonusOf(long long strength, int limit);
int StrengthDamBonusOf(long long strength, int limit);

// Sums are 64-bit, so that no set of item numbers, however large, overflows them.

// The value, with the number that counts outside parentheses and the sum inside when the sum
// is below 3 ("3(1)") or above the limit ("20(23)").
std::string FormatStatWithCap(long long value, int limit);
// The value with its sign, "+" for 0 too.
std::string FormatSigned(long long value);
// The signed number after a saving-throw word's four letters ("SvSp-10" gives -10); the sign
// alone, +1 or -1, when no whole number follows it.
long long ParseSignedTail(std::string_view word);
