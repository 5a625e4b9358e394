#pragma once

#include <algorithm>
#include <array>

// The seven base statistics of a profile, in the order ST, DE, CO, IN, WI, LK, CH.
constexpr int BaseStatCount = 7;
using BaseStats = std::array<int, BaseStatCount>;

// The range of each base statistic: 3..23 for ST, 3..18 for the others.
constexpr int BaseStatMinimum = 3;
constexpr BaseStats BaseStatMaximums = {23, 18, 18, 18, 18, 18, 18};

// The value brought into the range of base statistic `stat`, as its spin edit shows it.
constexpr int BaseStatInRange(int stat, int value) {
    return std::clamp(value, BaseStatMinimum, BaseStatMaximums[stat]);
}
