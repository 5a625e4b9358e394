#pragma once

#include "core/character/base_stats.h"
#include "core/character/stat_totals.h"
#include "core/suggest/suggest_weights.h"

#include <array>

// The weighted score of a set of items, by the sums of what they add, split for a search: a
// linear part (HR, DR, HP, MP, the saving throws) and one part for each statistic, whose value
// stops at 3 and at the class limit and which, for ST, holds the strength bonuses of HR and DR.
class SuggestObjective {
public:
    SuggestObjective(int classIndex, const BaseStats& base, const SuggestWeights& weights);

    // The same as WeightedScore(CountedTotals(class, base, sums), weights).
    double Score(const ItemSums& sums) const { return LinearPart(sums) + StatPart(sums); }

    // The weighted HR to SvRo sums, HR's fixed 2 left out.
    double LinearValue(const ItemSums& sums) const;
    // The linear part of the score: LinearValue and HR's fixed 2.
    double LinearPart(const ItemSums& sums) const;
    double StatPart(const ItemSums& sums) const;
    // The highest StatPart of any sums with each statistic's sum between low's and high's.
    double BestStatPart(const ItemSums& low, const ItemSums& high) const;

    // How a higher sum of each total changes the score, whatever the other sums: Rises, Falls,
    // Indifferent (weight 0), or Mixed (a statistic whose part rises and falls).
    enum class Trend { Rises, Falls, Indifferent, Mixed };
    Trend TrendOf(int total) const { return trends_[total]; }

    // The score's rough worth of one point of each total, for ordering items.
    double Slope(int total) const { return slopes_[total]; }

private:
    static constexpr int LowestValue = 3;
    static constexpr int HighestLimit = 25;
    static constexpr int ValueCount = HighestLimit - LowestValue + 1;

    // The statistic's value that counts for this sum.
    int ValueOf(int stat, long long sum) const;

    SuggestWeights weights_;
    BaseStats base_;
    BaseStats limits_;
    // The weighted part of each statistic by its value, 3 to its limit.
    std::array<std::array<double, ValueCount>, BaseStatCount> statParts_{};
    std::array<Trend, TotalStatCount> trends_{};
    std::array<double, TotalStatCount> slopes_{};
};
