#pragma once

#include "core/suggest/suggest_candidate.h"
#include "core/suggest/suggest_objective.h"

#include <vector>

// A kind of slot to fill: its candidates, how many of its slots are open, 1 or 2, and how many
// of those hold nothing now (or nothing that counts). One item fills one slot at most.
struct SearchGroup {
    std::vector<SuggestCandidate> Candidates;
    int OpenSlots = 1;
    int EmptyNow = 0;
};

struct SearchResult {
    // For each group, the indexes of the candidates chosen, at most as many as its open slots.
    std::vector<std::vector<int>> Chosen;
    double Score = 0;
    // False when the search stopped at its node budget: Chosen is then the best set found by
    // then, at least as good as the one the heuristic found.
    bool Exact = true;
};

// Nodes an exact search may visit before it settles for the best set found so far.
constexpr long long DefaultNodeBudget = 1'000'000;

// The set of the highest score, with `fixed` the sums of the items kept in their slots: first
// a greedy choice improved by exchanging single items, then a branch and bound over the open
// slots that starts from it. Of sets with equal scores the one that leaves the most open slots
// as they are is kept (a current item chosen, an empty slot left empty), and of those the first
// found.
SearchResult SearchBestSet(const std::vector<SearchGroup>& groups, const ItemSums& fixed,
                           const SuggestObjective& objective,
                           long long nodeBudget = DefaultNodeBudget);
