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
        PrepareKeeping();
        choices_.assign(units_.size(), NoItem);
        best_ = choices_;
        bestScore_ = objective_.Score(sums_);
        bestKept_ = kept_;
    }

    // Each slot in turn takes the candidate that raises the score most, then single slots
    // change their item while that raises it, or keeps it and leaves one more slot as it is.
    void Heuristic() {
        for (size_t unit = 0; unit < units_.size(); ++unit)
            Set(unit, BestChange(unit).choice);
        for (bool improved = true; improved;) {
            improved = false;
            for (size_t unit = 0; unit < units_.size(); ++unit) {
                const double now = objective_.Score(sums_);
                const Change change = BestChange(unit);
                // Scores compared exactly where only kept slots gain, so that no change undoes
                // another.
                if (change.choice != choices_[unit] &&
                    (change.score > now + ScoreTolerance ||
                     (change.score >= now && change.kept > kept_))) {
                    Set(unit, change.choice);
                    improved = true;
                }
            }
        }
        Note(objective_.Score(sums_));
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
        const int group = units_[unit].group;
        kept_ -= KeptIn(group);
        if (choices_[unit] != NoItem) {
            Add(sums_, Candidate(unit, choices_[unit]).Sums, -1);
            --chosen_[group];
            chosenCurrent_[group] -= Candidate(unit, choices_[unit]).Current ? 1 : 0;
        }
        choices_[unit] = choice;
        if (choice != NoItem) {
            Add(sums_, Candidate(unit, choice).Sums, +1);
            ++chosen_[group];
            chosenCurrent_[group] += Candidate(unit, choice).Current ? 1 : 0;
        }
        kept_ += KeptIn(group);
    }

    // The group's open slots left as they are: those of the current items chosen, and as many
    // of those empty now as the slots left over.
    int KeptIn(int group) const {
        const SearchGroup& here = groups_[group];
        return chosenCurrent_[group] + std::min(here.EmptyNow, here.OpenSlots - chosen_[group]);
    }

    // The slots left as they are should the slot `unit` take the choice instead.
    int KeptWith(size_t unit, int choice) const {
        const int group = units_[unit].group;
        const SearchGroup& here = groups_[group];
        const int was = choices_[unit];
        const int chosen = chosen_[group] + (was == NoItem ? 1 : 0);
        const int current = chosenCurrent_[group] -
                            (was != NoItem && Candidate(unit, was).Current ? 1 : 0) +
                            (Candidate(unit, choice).Current ? 1 : 0);
        return kept_ - KeptIn(group) + current + std::min(here.EmptyNow, here.OpenSlots - chosen);
    }

    // The other open slot of the unit's group, if it has two.
    const int* Partner(size_t unit) const {
        if (units_[unit].second)
            return &choices_[unit - 1];
        if (unit + 1 < units_.size() && units_[unit + 1].second)
            return &choices_[unit + 1];
        return nullptr;
    }

    struct Change {
        int choice;
        double score;
        int kept;
    };

    // The choice for the slot that gives the highest score with the others as they are, and of
    // equal ones the one that leaves the most slots as they are.
    Change BestChange(size_t unit) {
        const int was = choices_[unit];
        const int* partner = Partner(unit);
        Change best = {was, -1e300, 0};
        for (int choice = NoItem; choice < CandidateCount(unit); ++choice) {
            if (choice != NoItem && partner && *partner == choice)
                continue;
            Set(unit, choice);
            const double score = objective_.Score(sums_);
            if (score > best.score + ScoreTolerance ||
                (score >= best.score - ScoreTolerance && kept_ > best.kept))
                best = {choice, score, kept_};
        }
        Set(unit, was);
        return best;
    }

    // Keeps the set as it is when it is the best so far: of a higher score, or of an equal one
    // that leaves more slots as they are.
    void Note(double score) {
        if (score > bestScore_ + ScoreTolerance ||
            (score >= bestScore_ - ScoreTolerance && kept_ > bestKept_)) {
            bestScore_ = score;
            bestKept_ = kept_;
            best_ = choices_;
        }
    }

    // Whether sets of at most this bound, leaving at most `kept` slots as they are, may still
    // beat the best so far.
    bool MayBeat(double bound, int kept) const {
        return bound > bestScore_ + ScoreTolerance ||
               (bound >= bestScore_ - ScoreTolerance && kept > bestKept_);
    }

    // The highest score the set can reach, the linear value of the item in `unit` aside: the
    // linear part so far, each later slot's best linear value, and the best statistic parts
    // that the ranges of the statistics from `unit` on allow.
    double BoundOfTheRest(size_t unit, double linearPart) const {
        ItemSums low = sums_, high = sums_;
        Add(low, lowFrom_[unit], +1);
        Add(high, highFrom_[unit], +1);
        return linearPart + linearFrom_[unit + 1] + objective_.BestStatPart(low, high);
    }

    void Visit(size_t unit) {
        if (--budget_ < 0)
            return;
        const double linearPart = objective_.LinearPart(sums_);
        const double score = linearPart + objective_.StatPart(sums_);
        Note(score); // the set so far, the later slots empty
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
        // Two bounds for the sets below: the linear values with the statistics' ranges, and the
        // most each slot's item can add, with the statistics that reach their limit anyway
        // counted by what is left up to it. Candidates from `choice` on add at most
        // bestLinearFrom[choice] and bestAddedFrom[choice] to them.
        const Unit& here = units_[unit];
        const std::vector<double>& bestLinearFrom = bestLinearFrom_[here.group];
        const std::vector<double>& bestAddedFrom = bestAddedFrom_[here.group];
        const double rest = BoundOfTheRest(unit, linearPart);
        const double restAdded =
            score + addedFrom_[unit + 1] + objective_.Headroom(sums_, byHeadroom_);
        const int mayKeepLater = mayKeepFrom_[unit + 1];
        const int keptWhileEmpty = kept_;
        const std::vector<int>& nextCurrent = nextCurrent_[here.group];
        for (int choice = first; choice < CandidateCount(unit) && budget_ >= 0; ++choice) {
            const double bound =
                std::min(rest + bestLinearFrom[choice], restAdded + bestAddedFrom[choice]);
            if (!MayBeat(bound, keptWhileEmpty + 1 + mayKeepLater))
                break; // nor can any later candidate, whose bound is no higher
            if (!MayBeat(bound, KeptWith(unit, choice) + mayKeepLater)) {
                choice = nextCurrent[choice + 1] - 1; // only one that keeps more may tie
                continue;
            }
            Set(unit, choice);
            Visit(unit + 1);
        }
        Set(unit, NoItem);
        if (budget_ >= 0 && MayBeat(std::min(rest, restAdded), keptWhileEmpty + mayKeepLater))
            Visit(unit + 1);
    }

    // Each group's candidates by their rough worth, the best first; list order breaks ties.
    void OrderCandidates() {
        order_.resize(groups_.size());
        for (size_t group = 0; group < groups_.size(); ++group) {
            const std::vector<SuggestCandidate>& candidates = groups_[group].Candidates;
            std::vector<double> worth(candidates.size());
            for (size_t i = 0; i < candidates.size(); ++i)
                worth[i] = objective_.RoughWorth(candidates[i].Sums);
            std::vector<int>& order = order_[group];
            order.resize(candidates.size());
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return worth[a] > worth[b] ||
                       (worth[a] == worth[b] && candidates[a].Position < candidates[b].Position);
            });
        }
    }

    // The slots of the groups with the fewest candidates first, a group's two together: the
    // search branches least near its root.
    void OrderUnits() {
        std::vector<int> groups(groups_.size());
        std::iota(groups.begin(), groups.end(), 0);
        std::stable_sort(groups.begin(), groups.end(),
                         [&](int a, int b) { return order_[a].size() < order_[b].size(); });
        for (int group : groups) {
            if (groups_[group].Candidates.empty())
                continue;
            for (int slot = 0; slot < groups_[group].OpenSlots; ++slot)
                units_.push_back({group, slot > 0});
        }
    }

    // The statistics that the slots' best items, one a slot, would take past what their part
    // can still gain: their gain is bounded by that headroom rather than item by item.
    void ChooseStatsBoundByHeadroom() {
        for (int stat = 0; stat < BaseStatCount; ++stat) {
            double most = 0;
            for (size_t unit = 0; unit < units_.size(); ++unit) {
                double best = 0;
                for (int choice = 0; choice < CandidateCount(unit); ++choice)
                    best =
                        std::max(best, objective_.MostAddedBy(stat, Candidate(unit, choice).Sums));
                most += best;
            }
            SuggestObjective::StatFlags alone{};
            alone[stat] = true;
            byHeadroom_[stat] = most > objective_.Headroom(sums_, alone);
        }
    }

    // For each group and each place in its order, the highest linear value and the most added
    // of the candidates from there on (none adds 0).
    void PrepareGroupBounds() {
        bestLinearFrom_.resize(groups_.size());
        bestAddedFrom_.resize(groups_.size());
        for (size_t group = 0; group < groups_.size(); ++group) {
            const std::vector<int>& order = order_[group];
            std::vector<double>& linear = bestLinearFrom_[group];
            std::vector<double>& added = bestAddedFrom_[group];
            linear.assign(order.size() + 1, 0);
            added.assign(order.size() + 1, 0);
            for (size_t i = order.size(); i-- > 0;) {
                const ItemSums& sums = groups_[group].Candidates[order[i]].Sums;
                linear[i] = std::max(linear[i + 1], objective_.LinearValue(sums));
                added[i] = std::max(added[i + 1], objective_.MostAdded(sums, byHeadroom_));
            }
        }
    }

    // For each unit, what the units from it on can add at most and at least: the best linear
    // values, the most added (a group's second slot its second best of each, as one item fills
    // one slot) and each statistic's range, an empty slot adding nothing.
    void PrepareBounds() {
        ChooseStatsBoundByHeadroom();
        PrepareGroupBounds();
        const size_t count = units_.size();
        linearFrom_.assign(count + 1, 0);
        addedFrom_.assign(count + 1, 0);
        lowFrom_.assign(count + 1, ItemSums{});
        highFrom_.assign(count + 1, ItemSums{});
        for (size_t unit = count; unit-- > 0;) {
            ItemSums low{}, high{};
            std::vector<double> linear = {0, 0}, added = {0, 0};
            for (int choice = 0; choice < CandidateCount(unit); ++choice) {
                const ItemSums& sums = Candidate(unit, choice).Sums;
                linear.push_back(objective_.LinearValue(sums));
                added.push_back(objective_.MostAdded(sums, byHeadroom_));
                for (int stat = 0; stat < BaseStatCount; ++stat) {
                    low[stat] = std::min(low[stat], sums[stat]);
                    high[stat] = std::max(high[stat], sums[stat]);
                }
            }
            const size_t rank = units_[unit].second ? 1 : 0;
            const auto ranked = [rank](std::vector<double>& values) {
                std::nth_element(values.begin(), values.begin() + rank, values.end(),
                                 std::greater<>());
                return values[rank];
            };
            linearFrom_[unit] = linearFrom_[unit + 1] + ranked(linear);
            addedFrom_[unit] = addedFrom_[unit + 1] + ranked(added);
            lowFrom_[unit] = lowFrom_[unit + 1];
            highFrom_[unit] = highFrom_[unit + 1];
            Add(lowFrom_[unit], low, +1);
            Add(highFrom_[unit], high, +1);
        }
    }

    // For each group, the next current candidate from each place in its order; for each unit,
    // how many units from it on may take a current item, each leaving one more slot as it is
    // at most.
    void PrepareKeeping() {
        chosen_.assign(groups_.size(), 0);
        chosenCurrent_.assign(groups_.size(), 0);
        nextCurrent_.resize(groups_.size());
        for (size_t group = 0; group < groups_.size(); ++group) {
            const std::vector<int>& order = order_[group];
            std::vector<int>& next = nextCurrent_[group];
            next.assign(order.size() + 1, static_cast<int>(order.size()));
            for (size_t i = order.size(); i-- > 0;)
                next[i] =
                    groups_[group].Candidates[order[i]].Current ? static_cast<int>(i) : next[i + 1];
            kept_ += KeptIn(static_cast<int>(group));
        }
        mayKeepFrom_.assign(units_.size() + 1, 0);
        for (size_t unit = units_.size(); unit-- > 0;) {
            const std::vector<int>& next = nextCurrent_[units_[unit].group];
            mayKeepFrom_[unit] = mayKeepFrom_[unit + 1] + (next[0] < CandidateCount(unit) ? 1 : 0);
        }
    }

    const std::vector<SearchGroup>& groups_;
    const SuggestObjective& objective_;
    std::vector<std::vector<int>> order_; // per group, candidate indexes by worth
    std::vector<Unit> units_;
    // Per group, by place in its order.
    std::vector<std::vector<double>> bestLinearFrom_, bestAddedFrom_;
    std::vector<double> linearFrom_, addedFrom_;
    SuggestObjective::StatFlags byHeadroom_{};
    std::vector<ItemSums> lowFrom_, highFrom_;
    ItemSums sums_;
    std::vector<int> choices_; // per unit, a place in its group's order, or NoItem
    std::vector<int> best_;
    double bestScore_ = 0;
    // Per group, the candidates chosen and the current ones among them.
    std::vector<int> chosen_, chosenCurrent_;
    std::vector<std::vector<int>> nextCurrent_;
    std::vector<int> mayKeepFrom_;
    int kept_ = 0; // open slots left as they are
    int bestKept_ = 0;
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
