#pragma once

#include "core/character/stat_totals.h"

#include <string>

// An item that may go into a kind of slot: what it adds, its name and its position in the
// item list, which breaks ties.
struct SuggestCandidate {
    ItemSums Sums{};
    std::string Name;
    int Position = 0;
};
