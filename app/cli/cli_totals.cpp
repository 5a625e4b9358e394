/*
 * Prints the calculated stats of one profile. RunTotals loads the profile, then the items, and
 * RecalculateStats combines them into a StatTotals. PrintSlots pairs the profile's item names with
 * the bonus texts in it, and PrintResults writes its labels and effects after a blank line.
 */
#include "app/cli/cli_parse.h"
#include "app/cli/cli_verbs.h"

#include "core/character/profile_record.h"
#include "core/character/stat_totals.h"

#include <ostream>

namespace {

// Each slot as "slot: item (bonus text)"; an empty slot shows its name alone, an item without
// bonuses no parentheses.
void PrintSlots(std::ostream& out, const Profile& profile, const StatTotals& totals) {
    // One row index serves the slot names, the profile's items and the bonus texts, so the three
    // must keep the same order.
    for (int row = 0; row < EquipmentSlotCount; ++row) {
        out << EquipmentSlots[row] << ':';
        if (!profile.Slots[row].empty())
            out << ' ' << profile.Slots[row];
        if (!totals.SlotBonusTexts[row].empty())
            out << " (" << totals.SlotBonusTexts[row] << ')';
        out << '\n';
    }
}

// The result labels in the order they are written, then the effects box one entry a line.
void PrintResults(std::ostream& out, const StatTotals& totals) {
    // The list holds pointers, so the label strings are not copied.
    for (const std::string* label :
         {&totals.ResultST, &totals.ResultDE, &totals.ResultCO, &totals.ResultIN, &totals.ResultWI,
          &totals.ResultLK, &totals.ResultCH, &totals.ResultHR, &totals.ResultDR,
          &totals.ResultSvSp, &totals.ResultSvBr, &totals.ResultSvPo, &totals.ResultSvPa,
          &totals.ResultSvRo, &totals.ResultHP, &totals.ResultMP})
        out << *label << '\n';
    const std::string& affects = totals.ResultAffects; // every entry ends in a CR
    // Each CR closes an entry: "a\rb\r" prints "a" with end 1, then "b" from 2 to 3, and the next
    // search finds nothing. An empty text prints no line, and text after the last CR would not be
    // printed.
    for (size_t start = 0, end = affects.find('\r'); end != std::string::npos;
         start = end + 1, end = affects.find('\r', start))
        out << std::string_view(affects).substr(start, end - start) << '\n';
}

} // namespace

int RunTotals(const CliContext& context, CliArguments arguments) {
    CLI::App verb("Prints a profile's stat totals as the character view shows them: each slot "
                  "with its item and bonus text (? for an item not in the item file), then the "
                  "resulting stats and the effects, one a line.",
                  "orv-cli totals");
    std::string name;
    // The option is kept so that its count can tell a missing name from one given as an empty
    // text; only the missing one selects the first profile.
    const CLI::Option* nameOption = verb.add_option(
        "PROFILE", name, "the profile's name, exactly (default: the first profile of the file)");
    if (const auto status = ParseVerbArguments(verb, context, arguments))
        return *status;
    const std::optional<Profile> profile =
        context.LoadProfile(nameOption->count() > 0 ? &name : nullptr);
    if (!profile)
        return ExitUsageOrInputError;
    ItemList items;
    context.LoadItems(items);

    const StatTotals totals =
        RecalculateStats(profile->ClassIndex, profile->Stats, profile->Slots, items);
    PrintSlots(context.out, *profile, totals);
    context.out << '\n';
    PrintResults(context.out, totals);
    return ExitDone;
}
