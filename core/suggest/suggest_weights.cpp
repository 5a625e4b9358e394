/*
 * Converts weights between text and a table indexed by total, and applies them to a set of totals
 * as a sum of products. Reading and writing both go by TotalStatNames, so the order of that list
 * must match the indexes of the totals. Reading stops with an exception at the first part that
 * fails, and no partial table is returned.
 */
#include "core/suggest/suggest_weights.h"

#include "core/base/orv_error.h"
#include "core/base/text.h"

#include <charconv>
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

double WeightOf(std::string_view part, std::string_view number) {
    double weight = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), weight);
    // from_chars stops at the first character it can't use, so the end is checked too: "1.5x" is
    // refused rather than read as 1.5. It takes no leading plus sign either.
    if (number.empty() || error != std::errc() || end != number.data() + number.size())
        throw OrvError("weight '" + std::string(part) + "': '" + std::string(number) +
                       "' is not a decimal number");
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
    SuggestWeights weights{};
    for (const std::string_view part : CommaSeparatedParts(text)) {
        // Splits at the first equals sign, so "dr=1=2" leaves "1=2" as the number, which WeightOf
        // refuses.
        const size_t equals = part.find('=');
        if (equals == std::string_view::npos)
            throw OrvError("weight '" + std::string(part) + "': write it as NAME=NUMBER");
        const int stat = TotalNamed(TrimView(part.substr(0, equals)));
        if (stat < 0)
            throw OrvError("weight '" + std::string(part) + "': no total is named '" +
                           std::string(TrimView(part.substr(0, equals))) + "' (the totals are " +
                           TotalNameList() + ")");
        // A total named twice keeps its last number: "dr=1,dr=3" gives 3.
        weights[stat] = WeightOf(part, TrimView(part.substr(equals + 1)));
    }
    return weights;
}

std::string FormatSuggestWeights(const SuggestWeights& weights) {
    std::ostringstream text;
    // The comma depends on what is already written, not on the index, so skipped totals at the
    // front leave no stray comma.
    for (int stat = 0; stat < TotalStatCount; ++stat)
        if (weights[stat] != 0)
            text << (text.tellp() > 0 ? "," : "") << LowerCaseAZ(TotalStatNames[stat]) << '='
                 << weights[stat];
    return text.str();
}

double WeightedScore(const TotalValues& values, const SuggestWeights& weights) {
    double score = 0;
    for (int stat = 0; stat < TotalStatCount; ++stat)
        score += weights[stat] * static_cast<double>(values[stat]);
    return score;
}
