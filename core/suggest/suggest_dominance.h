#pragma once

#include "core/suggest/suggest_candidate.h"
#include "core/suggest/suggest_objective.h"

#include <vector>

// The candidates for a kind of slot of which `openSlots` (1 or 2) are to be filled, without
// those that can be left out of every best set: an item is left out when no item at all is as
// good in every total the score depends on, or when `openSlots` other candidates are (one of
// them then is free to take its place). Of two equal candidates the earlier in the list counts
// as the better. A current item stays, as a set that keeps it may score as well.
std::vector<SuggestCandidate> WithoutDominated(std::vector<SuggestCandidate> candidates,
                                               int openSlots, const SuggestObjective& objective);
