#pragma once

#include "core/character/base_stats.h"
#include "core/character/equipment_slots.h"
#include "core/character/profile_record.h"
#include "core/character/stat_totals.h"
#include "core/suggest/suggest_search.h"
#include "core/suggest/suggest_weights.h"

#include <array>
#include <string_view>

class ItemList;

using SlotFlags = std::array<bool, EquipmentSlotCount>;

// What a suggestion is asked for: the profile's class, alignment, statistics and slots, the
// slots that keep their item, the highest item level (0 for any) and the weights.
struct SuggestRequest {
    int ClassIndex = NoSelection;
    int AlignmentIndex = NoSelection;
    BaseStats Stats{};
    SlotItemNames Current;
    SlotFlags Kept{};
    int MaxLevel = 0;
    bool InGameOnly = false; // items flagged not in game stay out
    SuggestWeights Weights = DefaultSuggestWeights();
    long long NodeBudget = DefaultNodeBudget;
};

// A request for the profile as it is, nothing kept, any level, the default weights.
SuggestRequest SuggestRequestFor(const Profile& profile);

struct Suggestion {
    SlotItemNames Slots; // a kept slot holds its current item
    StatTotals Totals;   // RecalculateStats of Slots
    double Score = 0;    // WeightedScore of Totals
    bool Exact = true;   // false when the search stopped at its node budget
};

// The items, one a slot, of the highest weighted score of the totals RecalculateStats gives:
// items the class and alignment may use (the filter's class rules), of the slot's own type and
// the level asked for. Each entry of the item list is one item, found as FindItem finds it, so
// one item fills one slot at most (also beside a kept slot of its kind). Of the sets of that
// score it is one that leaves the most slots as they are: with their current item, or empty
// where they hold nothing now or an item the list lacks under their type, which then stays; in
// a slot pair the items keep the slots they are in now.
Suggestion SuggestItems(const SuggestRequest& request, const ItemList& items);

// The slots a text names, separated by commas: slot numbers 1 to 27, or slot names, a name of
// two slots standing for both. Throws OrvError naming a part that is neither.
SlotFlags ParseKeptSlots(std::string_view text);
