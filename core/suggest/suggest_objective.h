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

    // Statistics marked for a bound.
    using StatFlags = std::array<bool, BaseStatCount>;

    // The most an item's points of a statistic can add to the score of any set: the points
    // times the most one point can add (or taking one away can add).
    double MostAddedBy(int stat, const ItemSums& item) const;
    // The most an item can add to the score of any set, the marked statistics left out: its
    // linear value and MostAddedBy of each other statistic.
    double MostAdded(const ItemSums& item, const StatFlags& leftOut) const;
    // The most the marked statistics' parts can still rise from these sums, whatever is added.
    double Headroom(const ItemSums& sums, const StatFlags& marked) const;
    // What an item adds to the score as a rough guess, for trying the better items first: its
    // linear value and its statistics at the mean worth of a point from 3 to the limit.
    double RoughWorth(const ItemSums& item) const;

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
    // The most one more point, and one point less, of each statistic adds to its part.
    std::array<double, BaseStatCount> mostPerPointUp_{}, mostPerPointDown_{};
    std::array<double, BaseStatCount> meanPerPoint_{};
    std::array<double, BaseStatCount> highestParts_{};
};
