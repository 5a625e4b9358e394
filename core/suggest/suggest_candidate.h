#pragma once

#include "core/character/stat_totals.h"

#include <string_view>

// An item that may go into a kind of slot: what it adds, its name (within the item list's
// record), its position in the item list, which breaks ties, and whether an open slot of the
// kind holds it now.
struct SuggestCandidate {
    ItemSums Sums{};
    std::string_view Name;
    int Position = 0;
    bool Current = false;
};
