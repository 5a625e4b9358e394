#include "core/suggest/suggest_search.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int NoItem = -1;
// Scores that differ by less are equal: weights are decimal fractions.
constexpr double ScoreTolerance = 1e-9;

void Add(ItemSums& sums, const ItemSums& item, int sign) {
    for (int total = 0; total < TotalStatCount; ++total)
        sums[total] += sign * item[total];
}

// One open slot: the group it belongs to, and whether it is the second of its group.
struct Unit {
    int group;
    bool second;
};

class SetSearch {
public:
    SetSearch(const std::vector<SearchGroup>& groups, const ItemSums& fixed,
              const SuggestObjective& objective)
        : groups_(groups), objective_(objective), sums_(fixed) {
        OrderCandidates();
        OrderUnits();
        PrepareBounds();
        choices_.assign(units_.size(), NoItem);
        best_ = choices_;
        bestScore_ = objective_.Score(sums_);
    }

    // Each slot in turn takes the candidate that raises the score most, then single slots
    // change their item while that raises it.
    void Heuristic() {
        for (size_t unit = 0; unit < units_.size(); ++unit)
            Set(unit, BestChange(unit).first);
        for (bool improved = true; improved;) {
            improved = false;
            for (size_t unit = 0; unit < units_.size(); ++unit) {
                const auto [choice, score] = BestChange(unit);
                if (choice != choices_[unit] && score > objective_.Score(sums_) + ScoreTolerance) {
                    Set(unit, choice);
                    improved = true;
                }
            }
        }
        Note();
    }

    // Branch and bound from the best set known. Within a group of two the second slot takes a
    // later candidate than the first, or none when the first has none.
    bool BranchAndBound(long long nodeBudget) {
        for (size_t unit = 0; unit < units_.size(); ++unit)
            Set(unit, NoItem);
        budget_ = nodeBudget;
        Visit(0);
        for (size_t unit = 0; unit < units_.size(); ++unit)
            Set(unit, NoItem);
        return budget_ >= 0;
    }

    SearchResult Result() const {
        SearchResult result;
        result.Chosen.resize(groups_.size());
        for (size_t unit = 0; unit < units_.size(); ++unit)
            if (best_[unit] != NoItem) {
                const int group = units_[unit].group;
                result.Chosen[group].push_back(order_[group][best_[unit]]);
            }
        for (std::vector<int>& chosen : result.Chosen)
            std::sort(chosen.begin(), chosen.end());
        result.Score = bestScore_;
        return result;
    }

private:
    const SuggestCandidate& Candidate(size_t unit, int choice) const {
        const int group = units_[unit].group;
        return groups_[group].Candidates[order_[group][choice]];
    }

    int CandidateCount(size_t unit) const {
        return static_cast<int>(order_[units_[unit].group].size());
    }

    void Set(size_t unit, int choice) {
        if (choices_[unit] != NoItem)
            Add(sums_, Candidate(unit, choices_[unit]).Sums, -1);
        choices_[unit] = choice;
        if (choice != NoItem)
            Add(sums_, Candidate(unit, choice).Sums, +1);
    }

    // The other open slot of the unit's group, if it has two.
    const int* Partner(size_t unit) const {
        if (units_[unit].second)
            return &choices_[unit - 1];
        if (unit + 1 < units_.size() && units_[unit + 1].second)
            return &choices_[unit + 1];
        return nullptr;
    }

    // The choice for the slot that gives the highest score with the others as they are.
    std::pair<int, double> BestChange(size_t unit) {
        const int kept = choices_[unit];
        const int* partner = Partner(unit);
        std::pair<int, double> best = {kept, -1e300};
        for (int choice = NoItem; choice < CandidateCount(unit); ++choice) {
            if (choice != NoItem && partner && *partner == choice)
                continue;
            Set(unit, choice);
            const double score = objective_.Score(sums_);
            if (score > best.second + ScoreTolerance)
                best = {choice, score};
        }
        Set(unit, kept);
        return best;
    }

    void Note() {
        const double score = objective_.Score(sums_);
        if (score > bestScore_ + ScoreTolerance) {
            bestScore_ = score;
            best_ = choices_;
        }
    }

    // The highest score any choice for the slots from `unit` on can give, with the slot's own
    // share bounded by `ownLinear`.
    double Bound(size_t unit, double ownLinear) const {
        ItemSums low = sums_, high = sums_;
        Add(low, lowFrom_[unit], +1);
        Add(high, highFrom_[unit], +1);
        return objective_.LinearPart(sums_) + ownLinear + linearFrom_[unit + 1] +
               objective_.BestStatPart(low, high);
    }

    void Visit(size_t unit) {
        if (--budget_ < 0)
            return;
        Note(); // the set so far, the later slots empty
        if (unit == units_.size())
            return;
        int first = 0;
        if (units_[unit].second) {
            if (choices_[unit - 1] == NoItem) {
                Visit(unit + 1); // taking an item here gives the sets the first slot gives
                return;
            }
            first = choices_[unit - 1] + 1;
        }
        // Candidates from `choice` on add at most bestLinearFrom[choice] to the linear part.
        const std::vector<double>& bestLinearFrom = bestLinearFrom_[units_[unit].group];
        const double rest = Bound(unit, 0);
        for (int choice = first; choice < CandidateCount(unit) && budget_ >= 0; ++choice) {
            if (rest + bestLinearFrom[choice] <= bestScore_ + ScoreTolerance)
                break;
            Set(unit, choice);
            Visit(unit + 1);
        }
        Set(unit, NoItem);
        if (budget_ >= 0 && rest > bestScore_ + ScoreTolerance)
            Visit(unit + 1);
    }

    // Each group's candidates by their rough worth, the best first; list order breaks ties.
    void OrderCandidates() {
        order_.resize(groups_.size());
        worth_.resize(groups_.size());
        for (size_t group = 0; group < groups_.size(); ++group) {
            const std::vector<SuggestCandidate>& candidates = groups_[group].Candidates;
            std::vector<double> worth(candidates.size());
            for (size_t i = 0; i < candidates.size(); ++i)
                for (int total = 0; total < TotalStatCount; ++total)
                    worth[i] += objective_.Slope(total) * candidates[i].Sums[total];
            std::vector<int>& order = order_[group];
            order.resize(candidates.size());
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return worth[a] > worth[b] ||
                       (worth[a] == worth[b] && candidates[a].Position < candidates[b].Position);
            });
            worth_[group] = worth.empty() ? 0 : worth[order.front()];
        }
    }

    // The slots of the groups whose best candidate is worth most first, a group's two together.
    void OrderUnits() {
        std::vector<int> groups(groups_.size());
        std::iota(groups.begin(), groups.end(), 0);
        std::stable_sort(groups.begin(), groups.end(),
                         [&](int a, int b) { return worth_[a] > worth_[b]; });
        for (int group : groups) {
            if (groups_[group].Candidates.empty())
                continue;
            for (int slot = 0; slot < groups_[group].OpenSlots; ++slot)
                units_.push_back({group, slot > 0});
        }
    }

    // For each group, the highest linear value of its candidates from each place in its order
    // on (none adds 0). For each unit, what the units from it on can add at most and at least:
    // the best linear values (a group's second slot its second best, as one item fills one
    // slot) and each statistic's range, an empty slot adding nothing.
    void PrepareBounds() {
        bestLinearFrom_.resize(groups_.size());
        for (size_t group = 0; group < groups_.size(); ++group) {
            const std::vector<int>& order = order_[group];
            std::vector<double>& best = bestLinearFrom_[group];
            best.assign(order.size() + 1, 0);
            for (size_t i = order.size(); i-- > 0;)
                best[i] = std::max(
                    best[i + 1], objective_.LinearValue(groups_[group].Candidates[order[i]].Sums));
        }
        const size_t count = units_.size();
        linearFrom_.assign(count + 1, 0);
        lowFrom_.assign(count + 1, ItemSums{});
        highFrom_.assign(count + 1, ItemSums{});
        for (size_t unit = count; unit-- > 0;) {
            ItemSums low{}, high{};
            std::vector<double> linear = {0, 0};
            for (int choice = 0; choice < CandidateCount(unit); ++choice) {
                const ItemSums& sums = Candidate(unit, choice).Sums;
                linear.push_back(objective_.LinearValue(sums));
                for (int stat = 0; stat < BaseStatCount; ++stat) {
                    low[stat] = std::min(low[stat], sums[stat]);
                    high[stat] = std::max(high[stat], sums[stat]);
                }
            }
            const size_t rank = units_[unit].second ? 1 : 0;
            std::nth_element(linear.begin(), linear.begin() + rank, linear.end(), std::greater<>());
            linearFrom_[unit] = linearFrom_[unit + 1] + linear[rank];
            lowFrom_[unit] = lowFrom_[unit + 1];
            highFrom_[unit] = highFrom_[unit + 1];
            Add(lowFrom_[unit], low, +1);
            Add(highFrom_[unit], high, +1);
        }
    }

    const std::vector<SearchGroup>& groups_;
    const SuggestObjective& objective_;
    std::vector<std::vector<int>> order_; // per group, candidate indexes by worth
    std::vector<double> worth_;           // per group, its best candidate's worth
    std::vector<Unit> units_;
    std::vector<std::vector<double>> bestLinearFrom_; // per group, by place in its order
    std::vector<double> linearFrom_;
    std::vector<ItemSums> lowFrom_, highFrom_;
    ItemSums sums_;
    std::vector<int> choices_; // per unit, a place in its group's order, or NoItem
    std::vector<int> best_;
    double bestScore_ = 0;
    long long budget_ = 0;
};

} // namespace

SearchResult SearchBestSet(const std::vector<SearchGroup>& groups, const ItemSums& fixed,
                           const SuggestObjective& objective, long long nodeBudget) {
    SetSearch search(groups, fixed, objective);
    search.Heuristic();
    const bool exact = search.BranchAndBound(nodeBudget);
    SearchResult result = search.Result();
    result.Exact = exact;
    return result;
}

SearchResult HeuristicBestSet(const std::vector<SearchGroup>& groups, const ItemSums& fixed,
                              const SuggestObjective& objective) {
    SetSearch search(groups, fixed, objective);
    search.Heuristic();
    SearchResult result = search.Result();
    result.Exact = false;
    return result;
}
