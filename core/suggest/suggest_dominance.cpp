#include "core/suggest/suggest_dominance.h"

#include <algorithm>
#include <array>

namespace {

using Trend = SuggestObjective::Trend;

// A candidate's sums turned so that higher is better in each total the score depends on: a
// total whose part rises and falls appears twice, once turned, so that only equal sums are as
// good. Totals of weight 0 are left out.
class Oriented {
public:
    Oriented(const ItemSums& sums, const SuggestObjective& objective) {
        for (int total = 0; total < TotalStatCount; ++total)
            switch (objective.TrendOf(total)) {
            case Trend::Rises:
                values_[count_++] = sums[total];
                break;
            case Trend::Falls:
                values_[count_++] = -sums[total];
                break;
            case Trend::Mixed:
                values_[count_++] = sums[total];
                values_[count_++] = -sums[total];
                break;
            case Trend::Indifferent:
                break;
            }
    }

    // Whether these sums are as good as the other's in every total.
    bool AsGoodAs(const Oriented& other) const {
        for (int i = 0; i < count_; ++i)
            if (values_[i] < other.values_[i])
                return false;
        return true;
    }

    // Whether no item at all is as good.
    bool AddsSomething() const {
        for (int i = 0; i < count_; ++i)
            if (values_[i] > 0)
                return true;
        return false;
    }

    // A key that is never lower than that of sums these are as good as.
    long long Key() const {
        long long key = 0;
        for (int i = 0; i < count_; ++i)
            key += values_[i];
        return key;
    }

private:
    std::array<long long, 2 * TotalStatCount> values_{};
    int count_ = 0;
};

} // namespace

std::vector<SuggestCandidate> WithoutDominated(std::vector<SuggestCandidate> candidates,
                                               int openSlots, const SuggestObjective& objective) {
    // Every candidate comes after all that are as good as it, and after the equal ones that
    // are earlier in the list, so that those are judged first.
    std::vector<Oriented> oriented;
    oriented.reserve(candidates.size());
    std::vector<std::pair<long long, size_t>> order; // key, candidate
    order.reserve(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i) {
        oriented.emplace_back(candidates[i].Sums, objective);
        order.emplace_back(oriented.back().Key(), i);
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    });

    // A candidate beaten by `openSlots` kept ones is beaten by as many of all candidates, since
    // those that beat a left-out one beat it too.
    std::vector<size_t> kept;
    for (const auto& [key, candidate] : order) {
        const Oriented& sums = oriented[candidate];
        if (!sums.AddsSomething())
            continue;
        int beatenBy = 0;
        for (size_t better : kept)
            if (oriented[better].AsGoodAs(sums) && ++beatenBy == openSlots)
                break;
        if (beatenBy < openSlots)
            kept.push_back(candidate);
    }

    std::vector<SuggestCandidate> result;
    result.reserve(kept.size());
    for (size_t candidate : kept)
        result.push_back(candidates[candidate]);
    return result;
}
