/*
 * Turns weight text into an array indexed by TotalStat and back, and scores a set of totals with
 * it. Parsing splits the text at commas, looks up each name among TotalStatNames and converts its
 * number; the first bad part ends it with an OrvError, so a caller gets a full array or none.
 * Nothing is kept between calls.
 */
#include "core/suggest/suggest_weights.h"

#include "core/base/orv_error.h"
#include "core/base/text.h"

#include <charconv>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace {

// The total named so, letter case aside, or -1.
int TotalNamed(std::string_view name) {
    const std::string lower = LowerCaseAZ(name);
    for (int stat = 0; stat < TotalStatCount; ++stat)
        if (LowerCaseAZ(TotalStatNames[stat]) == lower)
            return stat;
    return -1;
}

std::string TotalNameList() {
    std::string list;
    for (std::string_view name : TotalStatNames)
        list.append(list.empty() ? "" : ", ").append(name);
    return list;
}

// Fixed notation with no decimals makes the bound read 1000000; the stream's default format would
// give 1e+06.
std::string WeightBoundText() {
    std::ostringstream text;
    text << std::fixed << std::setprecision(0) << -MostWeight << " to " << MostWeight;
    return text.str();
}

// One leading plus is dropped, but "+-3" keeps its plus so that the conversion rejects it. The
// conversion must also use up the text: "2x" stops at the x and throws.
double WeightOf(std::string_view part, std::string_view number) {
    // from_chars takes no plus sign.
    const std::string_view digits =
        number.starts_with('+') && !number.substr(1).starts_with('-') ? number.substr(1) : number;
    double weight = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), weight);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw OrvError("weight '" + std::string(part) + "': '" + std::string(number) +
                       "' is not a decimal number");
    // The test is negated because from_chars accepts "nan", and a NaN fails every comparison;
    // written as a plain "greater than", it would let NaN through.
    if (!(std::abs(weight) <= MostWeight))
        throw OrvError("weight '" + std::string(part) + "': '" + std::string(number) +
                       "' is not a number from " + WeightBoundText());
    return weight;
}

} // namespace

SuggestWeights DefaultSuggestWeights() {
    SuggestWeights weights{};
    weights[TotalDR] = 2;
    weights[TotalHR] = 1;
    weights[TotalHP] = 0.1;
    weights[TotalMP] = 0.1;
    return weights;
}

SuggestWeights ParseSuggestWeights(std::string_view text) {
    std::vector<std::string_view> parts = CommaSeparatedParts(text);
    if (parts.empty())
        parts.emplace_back(); // no pair at all is as wrong as an empty one
    SuggestWeights weights{};
    // Kept apart from the weights because 0 is a valid weight: in "dr=0,dr=2" only the flag shows
    // that DR was named before.
    std::array<bool, TotalStatCount> named{};
    for (const std::string_view part : parts) {
        // Only the first equals sign splits, so "dr=1=2" leaves "1=2" as the number, which
        // WeightOf rejects.
        const size_t equals = part.find('=');
        if (equals == std::string_view::npos)
            throw OrvError("weight '" + std::string(part) + "': write it as NAME=NUMBER");
        const std::string_view name = TrimView(part.substr(0, equals));
        const int stat = TotalNamed(name);
        if (stat < 0)
            throw OrvError("weight '" + std::string(part) + "': no total is named '" +
                           std::string(name) + "' (the totals are " + TotalNameList() + ")");
        if (named[stat])
            throw OrvError("weight '" + std::string(part) +
                           "': " + std::string(TotalStatNames[stat]) + " has a weight already");
        named[stat] = true;
        weights[stat] = WeightOf(part, TrimView(part.substr(equals + 1)));
    }
    return weights;
}

std::string FormatSuggestWeights(const SuggestWeights& weights) {
    std::ostringstream text;
    for (int stat = 0; stat < TotalStatCount; ++stat)
        if (weights[stat] != 0)
            text << (text.tellp() > 0 ? "," : "") << LowerCaseAZ(TotalStatNames[stat]) << '='
                 << weights[stat];
    return text.str();
}

// With the default weights, DR 10, HR 5 and HP 50 alone score 20 + 5 + 5 = 30.
double WeightedScore(const TotalValues& values, const SuggestWeights& weights) {
    double score = 0;
    for (int stat = 0; stat < TotalStatCount; ++stat)
        score += weights[stat] * static_cast<double>(values[stat]);
    return score;
}
