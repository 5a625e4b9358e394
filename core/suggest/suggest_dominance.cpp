#include "core/suggest/suggest_dominance.h"

#include <algorithm>
#include <numeric>

namespace {

using Trend = SuggestObjective::Trend;

// The candidates' sums turned so that higher is better in each total the score depends on, one
// row of `width` numbers a candidate: a total whose part rises and falls appears twice, once
// turned, so that only equal sums are as good. Totals of weight 0 are left out.
class OrientedSums {
public:
    OrientedSums(const std::vector<SuggestCandidate>& candidates,
                 const SuggestObjective& objective) {
        for (int total = 0; total < TotalStatCount; ++total)
            switch (objective.TrendOf(total)) {
            case Trend::Rises:
                columns_.push_back({total, 1});
                break;
            case Trend::Falls:
                columns_.push_back({total, -1});
                break;
            case Trend::Mixed:
                columns_.push_back({total, 1});
                columns_.push_back({total, -1});
                break;
            case Trend::Indifferent:
                break;
            }
        width_ = columns_.size();
        values_.reserve(candidates.size() * width_);
        for (const SuggestCandidate& candidate : candidates)
            for (const auto& [total, sign] : columns_)
                values_.push_back(sign * candidate.Sums[total]);
    }

    // Whether candidate a's sums are as good as b's in every total.
    bool AsGoodAs(size_t a, size_t b) const {
        const long long* better = &values_[a * width_];
        const long long* other = &values_[b * width_];
        for (size_t i = 0; i < width_; ++i)
            if (better[i] < other[i])
                return false;
        return true;
    }

    // Whether no item at all is as good.
    bool AddsSomething(size_t candidate) const {
        const long long* sums = &values_[candidate * width_];
        return std::any_of(sums, sums + width_, [](long long value) { return value > 0; });
    }

    // A key that is never lower than that of a candidate this one is as good as.
    long long Key(size_t candidate) const {
        const long long* sums = &values_[candidate * width_];
        return std::accumulate(sums, sums + width_, 0LL);
    }

private:
    std::vector<std::pair<int, int>> columns_; // total, sign
    size_t width_ = 0;
    std::vector<long long> values_;
};

} // namespace

std::vector<SuggestCandidate> WithoutDominated(std::vector<SuggestCandidate> candidates,
                                               int openSlots, const SuggestObjective& objective) {
    // Every candidate comes after all that are as good as it, and after the equal ones that
    // are earlier in the list, so that those are judged first.
    const OrientedSums sums(candidates, objective);
    std::vector<std::pair<long long, size_t>> order; // key, candidate
    order.reserve(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i)
        order.emplace_back(sums.Key(i), i);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    });

    // A candidate beaten by `openSlots` kept ones is beaten by as many of all candidates, since
    // those that beat a left-out one beat it too.
    std::vector<size_t> kept;
    for (const auto& [key, candidate] : order) {
        if (candidates[candidate].Current) {
            kept.push_back(candidate);
            continue;
        }
        if (!sums.AddsSomething(candidate))
            continue;
        int beatenBy = 0;
        for (size_t better : kept)
            if (sums.AsGoodAs(better, candidate) && ++beatenBy == openSlots)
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
