#include "core/suggest/suggest_dominance.h"

#include <algorithm>

namespace {

using Trend = SuggestObjective::Trend;

// Whether a's sums are as good as b's in every total the score depends on.
bool AsGoodIn(const ItemSums& a, const ItemSums& b, const SuggestObjective& objective) {
    for (int total = 0; total < TotalStatCount; ++total) {
        switch (objective.TrendOf(total)) {
        case Trend::Rises:
            if (a[total] < b[total])
                return false;
            break;
        case Trend::Falls:
            if (a[total] > b[total])
                return false;
            break;
        case Trend::Mixed:
            if (a[total] != b[total])
                return false;
            break;
        case Trend::Indifferent:
            break;
        }
    }
    return true;
}

// A key that is never lower for a candidate than for one it is as good as.
long long DominanceKey(const ItemSums& sums, const SuggestObjective& objective) {
    long long key = 0;
    for (int total = 0; total < TotalStatCount; ++total) {
        const Trend trend = objective.TrendOf(total);
        key += trend == Trend::Rises ? sums[total] : trend == Trend::Falls ? -sums[total] : 0;
    }
    return key;
}

} // namespace

std::vector<SuggestCandidate> WithoutDominated(std::vector<SuggestCandidate> candidates,
                                               int openSlots, const SuggestObjective& objective) {
    // Every candidate comes after all that are as good as it, and after the equal ones that
    // are earlier in the list, so that those are judged first.
    std::vector<std::pair<long long, SuggestCandidate*>> order;
    order.reserve(candidates.size());
    for (SuggestCandidate& candidate : candidates)
        order.emplace_back(DominanceKey(candidate.Sums, objective), &candidate);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });

    // A candidate beaten by `openSlots` kept ones is beaten by as many of all candidates, since
    // those that beat a left-out one beat it too.
    const ItemSums nothing{};
    std::vector<SuggestCandidate*> kept;
    for (const auto& [key, candidate] : order) {
        if (AsGoodIn(nothing, candidate->Sums, objective))
            continue;
        int beatenBy = 0;
        for (const SuggestCandidate* better : kept)
            if (AsGoodIn(better->Sums, candidate->Sums, objective) && ++beatenBy == openSlots)
                break;
        if (beatenBy < openSlots)
            kept.push_back(candidate);
    }

    std::vector<SuggestCandidate> result;
    result.reserve(kept.size());
    for (SuggestCandidate* candidate : kept)
        result.push_back(std::move(*candidate));
    return result;
}
