/*
 * Suggests equipment for a stored profile and prints it beside what the profile wears now.
 * RunSuggest checks the options, loads the profile and the items, builds a SuggestRequest from
 * them and hands it to SuggestItems. The current totals are calculated from the same item list, so
 * both columns rest on the same data. PrintSlots and PrintTotals then write the comparison,
 * marking with "*" the lines that differ. No lock is taken, as nothing is written to the data
 * folder.
 */
#include "app/cli/cli_parse.h"
#include "app/cli/cli_verbs.h"

#include "core/base/orv_error.h"
#include "core/character/profile_record.h"
#include "core/suggest/suggest_items.h"

#include <algorithm>
#include <iomanip>
#include <limits>
#include <ostream>
#include <sstream>

namespace {

// A CLI11 check that runs the core's parser, so that its message tells what is wrong.
template <typename Parse> CLI::Validator ParsedBy(Parse parse, const char* name) {
    // An empty string tells CLI11 that the text is accepted. The parsed value is thrown away, so
    // RunSuggest parses the same text again after the checks.
    return CLI::Validator(
        [parse](const std::string& text) {
            try {
                parse(text);
                return std::string();
            } catch (const OrvError& error) {
                return std::string(error.what());
            }
        },
        name);
}

std::string ScoreText(double score) {
    std::ostringstream text;
    // The stream's default format keeps six significant digits: 12.5 prints as "12.5", 1234567 as
    // "1.23457e+06".
    text << score;
    return text.str();
}

std::string ShownName(const std::string& name) {
    return name.empty() ? "-" : name;
}

// One line a slot: a "*" where the suggestion differs from the current item, the slot, the
// current item and the suggested one ("-" for none), kept slots marked.
void PrintSlots(std::ostream& out, const SuggestRequest& request, const Suggestion& suggestion) {
    // Starts from the caption, so that the column is never narrower than its heading. Suggested
    // names are not measured because nothing follows them on the line.
    size_t width = std::string_view("current").size();
    for (const std::string& name : request.Current)
        width = std::max(width, ShownName(name).size());
    const auto line = [&](std::string_view mark, std::string_view slot, std::string_view current,
                          std::string_view suggested) {
        // setw holds for the next value only and has to be given for each column, while left stays
        // set. With a longest name of 20 characters the current column is 22 wide.
        out << mark << std::left << std::setw(12) << slot << std::setw(static_cast<int>(width) + 2)
            << current << suggested << '\n';
    };
    line("  ", "slot", "current", "suggested");
    for (int row = 0; row < EquipmentSlotCount; ++row) {
        const std::string& current = request.Current[row];
        const std::string& suggested = suggestion.Slots[row];
        // Compares the stored names, not the shown ones; a slot that is empty on both sides counts
        // as equal.
        line(current == suggested ? "  " : "* ", EquipmentSlots[row], ShownName(current),
             ShownName(suggested) + (request.Kept[row] ? " (kept)" : ""));
    }
}

// The result labels now and with the suggestion, then the weighted scores.
void PrintTotals(std::ostream& out, const SuggestRequest& request, const StatTotals& current,
                 const Suggestion& suggestion) {
    const StatTotals& suggested = suggestion.Totals;
    const auto labels = [](const StatTotals& totals) {
        return std::vector<std::string>{
            totals.ResultST,   totals.ResultDE,   totals.ResultCO,   totals.ResultIN,
            totals.ResultWI,   totals.ResultLK,   totals.ResultCH,   totals.ResultHR,
            totals.ResultDR,   totals.ResultSvSp, totals.ResultSvBr, totals.ResultSvPo,
            totals.ResultSvPa, totals.ResultSvRo, totals.ResultHP,   totals.ResultMP};
    };
    // Both lists come from the same lambda, so that an index means the same total in each. The
    // labels are printed as they are, with no name added.
    const std::vector<std::string> now = labels(current), then = labels(suggested);
    out << "  " << std::left << std::setw(16) << "current"
        << "suggested" << '\n';
    for (size_t i = 0; i < now.size(); ++i)
        out << (now[i] == then[i] ? "  " : "* ") << std::setw(16) << now[i] << then[i] << '\n';
    const std::string score = "score=" + ScoreText(WeightedScore(current.Values, request.Weights));
    // Compares the scores as printed, so a difference beyond the six digits shown does not mark
    // the line.
    out << (score == "score=" + ScoreText(suggestion.Score) ? "  " : "* ") << std::setw(16) << score
        << "score=" << ScoreText(suggestion.Score) << '\n';
    out << "weights: " << FormatSuggestWeights(request.Weights) << '\n';
    if (!suggestion.Exact)
        out << "The search stopped at its node budget: this is the best set it found, not one "
               "proven the best.\n";
}

} // namespace

int RunSuggest(const CliContext& context, CliArguments arguments) {
    CLI::App verb("Suggests the items, one a slot, that give a profile the highest weighted sum of "
                  "its stat totals: items its class and alignment may use, of the slot's type, "
                  "one item in one slot only. Prints each slot's current and suggested item (* "
                  "where they differ), then the totals and scores of both. Nothing is changed.",
                  "orv-cli suggest");
    std::string name, weights, keep;
    // 0 stands for any level. The option accepts numbers from 1 only, so 0 can come only from
    // leaving it out.
    int maxLevel = 0;
    verb.add_option("PROFILE", name, "the profile's name, exactly")->required();
    const CLI::Option* weightsGiven =
        verb.add_option(
                "--weights", weights,
                "what each total counts, as NAME=NUMBER separated by commas, NAME one of ST, "
                "DE, CO, IN, WI, LK, CH, HR, DR, HP, MP, SvSp, SvBr, SvPo, SvPa, SvRo in any "
                "letter case, NUMBER from -1000000 to 1000000; totals not named count 0 "
                "(default: " +
                    FormatSuggestWeights(DefaultSuggestWeights()) + ")")
            ->check(ParsedBy(ParseSuggestWeights, "WEIGHTS"));
    verb.add_option("--keep", keep,
                    "slots that keep their item, separated by commas: numbers 1 to 27 or names "
                    "(finger, neck, body, about, wrist and ankle name both of their slots)")
        ->check(ParsedBy(ParseKeptSlots, "SLOTS"));
    // This has to be transform rather than check: CLI11 converts the text to an int itself, so it
    // needs the decimal that OptionRange puts in its place, such as "30" for "$1E".
    verb.add_option("--max-level", maxLevel, "the highest item level (default: any level)")
        ->transform(OptionRange("--max-level", 1, std::numeric_limits<int>::max()));
    if (const auto status = ParseVerbArguments(verb, context, arguments))
        return *status;
    // LoadProfile has already written the message when the name is unknown, so only the status is
    // left to return.
    const std::optional<Profile> profile = context.LoadProfile(&name);
    if (!profile)
        return ExitUsageOrInputError;
    ItemList items;
    context.LoadItems(items);

    SuggestRequest request = SuggestRequestFor(*profile);
    // Without --weights the request keeps the weights SuggestRequestFor gave it. Kept and MaxLevel
    // are set in any case, from the initial values when their options were not given.
    if (*weightsGiven)
        request.Weights = ParseSuggestWeights(weights);
    request.Kept = ParseKeptSlots(keep);
    request.MaxLevel = maxLevel;
    const Suggestion suggestion = SuggestItems(request, items);
    // Uses the profile's own slots, which gives the totals before any change to compare with
    // suggestion.Totals.
    const StatTotals current =
        RecalculateStats(profile->ClassIndex, profile->Stats, profile->Slots, items);
    PrintSlots(context.out, request, suggestion);
    context.out << '\n';
    PrintTotals(context.out, request, current, suggestion);
    return ExitDone;
}
