#pragma once

#include "core/character/stat_totals.h"

#include <array>
#include <string>
#include <string_view>

// How much each total counts in a suggestion, by TotalStat.
using SuggestWeights = std::array<double, TotalStatCount>;

// DR 2, HR 1, HP 0.1 and MP 0.1; the statistics and saving throws count for nothing (the
// statistics still count through the strength bonuses of HR and DR).
SuggestWeights DefaultSuggestWeights();

// The most a weight may be either way, so that the weighted sum of any totals stays finite.
constexpr double MostWeight = 1e6;

// Weights written as "dr=2,hr=1,hp=0.1": each total named once as its result label names it,
// letter case aside, with a decimal number from -MostWeight to MostWeight. The totals not
// named weigh 0. Throws OrvError naming the part that is not such a pair (an empty text is
// none).
SuggestWeights ParseSuggestWeights(std::string_view text);

// The weights in the form ParseSuggestWeights reads, the totals that weigh 0 left out.
std::string FormatSuggestWeights(const SuggestWeights& weights);

// The weighted sum of the totals.
double WeightedScore(const TotalValues& values, const SuggestWeights& weights);
