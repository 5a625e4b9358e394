/*
 * Works out once, in the constructor, what every value of a statistic is worth under the weights,
 * so that scoring a set takes table lookups and one weighted sum. The trends, steps and highest
 * parts are drawn from the same tables, and the bounds that prune a search rest on them. Sums come
 * in without the base statistics; ValueOf adds and clamps these before a table is read. Nothing
 * changes after construction, so the methods can be called in any order.
 */
#include "core/suggest/suggest_objective.h"

#include <algorithm>

namespace {

using Trend = SuggestObjective::Trend;

// Level steps set neither flag: parts 1, 2, 2 count as Rises, and only steps in both directions
// make a table Mixed.
Trend TrendOfSteps(const double* parts, int count) {
    bool rises = false, falls = false;
    for (int value = 1; value < count; ++value) {
        rises |= parts[value] > parts[value - 1];
        falls |= parts[value] < parts[value - 1];
    }
    if (rises && falls)
        return Trend::Mixed;
    return rises ? Trend::Rises : falls ? Trend::Falls : Trend::Indifferent;
}

Trend TrendOfWeight(double weight) {
    return weight > 0 ? Trend::Rises : weight < 0 ? Trend::Falls : Trend::Indifferent;
}

} // namespace

SuggestObjective::SuggestObjective(int classIndex, const BaseStats& base,
                                   const SuggestWeights& weights)
    : weights_(weights), base_(base), limits_(ClassStatCaps(classIndex)) {
    for (int stat = 0; stat < BaseStatCount; ++stat) {
        // A limit of 18 gives 16 values, at places 0 to 15. The limit has to lie above 3, since
        // the mean divides by count - 1, and may not pass 25, where the table ends.
        const int count = limits_[stat] - LowestValue + 1;
        for (int value = LowestValue; value <= limits_[stat]; ++value) {
            double part = weights_[TotalST + stat] * value;
            // The strength bonuses follow the clamped ST, not the sum of the items, so they can't
            // go into the linear part. Through them ST can matter even at weight 0.
            if (stat == TotalST)
                part += weights_[TotalHR] * StrengthHitBonusOf(value, limits_[stat]) +
                        weights_[TotalDR] * StrengthDamBonusOf(value, limits_[stat]);
            statParts_[stat][value - LowestValue] = part;
        }
        trends_[stat] = TrendOfSteps(statParts_[stat].data(), count);
        meanPerPoint_[stat] = (statParts_[stat][count - 1] - statParts_[stat][0]) / (count - 1);
        // The search stops at count because the places past the limit hold 0, which would wrongly
        // win over parts that are all negative.
        highestParts_[stat] =
            *std::max_element(statParts_[stat].begin(), statParts_[stat].begin() + count);
        // Both maxima start at 0, so a part that never falls gives 0 for a point taken away, not a
        // negative gain.
        for (int value = 1; value < count; ++value) {
            const double step = statParts_[stat][value] - statParts_[stat][value - 1];
            mostPerPointUp_[stat] = std::max(mostPerPointUp_[stat], step);
            mostPerPointDown_[stat] = std::max(mostPerPointDown_[stat], -step);
        }
    }
    for (int total = TotalHR; total < TotalStatCount; ++total)
        trends_[total] = TrendOfWeight(weights_[total]);
}

double SuggestObjective::MostAddedBy(int stat, const ItemSums& item) const {
    const auto points = static_cast<double>(item[stat]);
    // Two points taken away, at 0.5 gained for each, give at most 1. Clamping can only make fewer
    // points count, so the product stays an upper bound.
    return points > 0 ? points * mostPerPointUp_[stat] : -points * mostPerPointDown_[stat];
}

double SuggestObjective::MostAdded(const ItemSums& item, const StatFlags& leftOut) const {
    double most = LinearValue(item);
    for (int stat = 0; stat < BaseStatCount; ++stat)
        if (!leftOut[stat])
            most += MostAddedBy(stat, item);
    return most;
}

double SuggestObjective::Headroom(const ItemSums& sums, const StatFlags& marked) const {
    double headroom = 0;
    for (int stat = 0; stat < BaseStatCount; ++stat)
        if (marked[stat]) {
            headroom +=
                highestParts_[stat] - statParts_[stat][ValueOf(stat, sums[stat]) - LowestValue];
        }
    return headroom;
}

double SuggestObjective::LinearValue(const ItemSums& sums) const {
    double value = 0;
    for (int total = TotalHR; total < TotalStatCount; ++total)
        value += weights_[total] * static_cast<double>(sums[total]);
    return value;
}

double SuggestObjective::LinearPart(const ItemSums& sums) const {
    constexpr int FixedHitRoll = 2;
    // The 2 is added once for the whole set; inside LinearValue, which is also taken item by item,
    // it would count once for each item.
    return LinearValue(sums) + weights_[TotalHR] * FixedHitRoll;
}

int SuggestObjective::ValueOf(int stat, long long sum) const {
    // Clamped while still a long long, so that a large sum can't wrap when narrowed. Base 17 with
    // a sum of 4 and a limit of 18 gives 18.
    return static_cast<int>(std::clamp<long long>(base_[stat] + sum, LowestValue, limits_[stat]));
}

double SuggestObjective::StatPart(const ItemSums& sums) const {
    double part = 0;
    for (int stat = 0; stat < BaseStatCount; ++stat)
        part += statParts_[stat][ValueOf(stat, sums[stat]) - LowestValue];
    return part;
}

double SuggestObjective::BestStatPart(const ItemSums& low, const ItemSums& high) const {
    double part = 0;
    for (int stat = 0; stat < BaseStatCount; ++stat) {
        const auto begin = statParts_[stat].begin();
        const int lowest = ValueOf(stat, low[stat]) - LowestValue;
        const int highest = ValueOf(stat, high[stat]) - LowestValue;
        // A part that goes one way has its best value at an end of the range. A Mixed one may peak
        // inside, as 1, 3, 2 does, so it is scanned, the + 1 taking in the highest value.
        switch (trends_[stat]) {
        case Trend::Rises:
        case Trend::Indifferent:
            part += begin[highest];
            break;
        case Trend::Falls:
            part += begin[lowest];
            break;
        case Trend::Mixed:
            part += *std::max_element(begin + lowest, begin + highest + 1);
            break;
        }
    }
    return part;
}

double SuggestObjective::RoughWorth(const ItemSums& item) const {
    double worth = LinearValue(item);
    // Ignores the clamping, so this serves to order items but not as a bound.
    for (int stat = 0; stat < BaseStatCount; ++stat)
        worth += meanPerPoint_[stat] * static_cast<double>(item[stat]);
    return worth;
}
