#include "app/cli/cli_verbs.h"

#include "core/filter/class_alignment.h"
#include "core/filter/filter_choices.h"
#include "core/filter/filter_criteria.h"
#include "core/filter/filter_match.h"
#include "core/filter/stat_minimums.h"
#include "core/base/text.h"

#include <array>
#include <optional>
#include <ostream>

namespace {

// The criteria field that an option with a number sets: "--max-level", or "--min-" and a stat
// in lower case; nullptr for any other option.
int FilterCriteria::*NumberOptionField(std::string_view option) {
    if (option == "--max-level")
        return &FilterCriteria::MaxLevel;
    for (const StatMinimum& stat : StatMinimums)
        if (option == "--min-" + LowerCaseAZ(stat.Stat))
            return stat.Minimum;
    return nullptr;
}

// The index of the choice whose name equals the text, ignoring letter case; -1 if none.
template <size_t N>
int ChoiceNamed(const std::array<std::string_view, N>& choices, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (LowerCaseAZ(choices[i]) == LowerCaseAZ(name))
            return static_cast<int>(i);
    return NoChoice;
}

bool IsTypeEntry(std::string_view entry) {
    for (std::string_view known : ItemTypeEntries)
        if (entry == known)
            return true;
    return false;
}

// Reads the options into criteria the way the filter dialog builds them; nothing on a wrong
// option, after saying why.
std::optional<FilterCriteria> ReadCriteria(const CliContext& context, CliArguments arguments) {
    FilterCriteria criteria;
    int classChoice = NoChoice;
    int alignChoice = NoChoice;
    const auto fail = [&](std::string_view why) {
        context.err << "orv-cli filter: " << why << '\n';
        return std::nullopt;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--magic" || option == "--nonmagic") {
            criteria.MagicChoice = option == "--magic" ? "Magic" : "Nonmagic";
            continue;
        }
        if (option == "--in-game") {
            criteria.InGameOnly = true;
            continue;
        }
        if (i + 1 == arguments.size())
            return fail("option " + option + " wants a value");
        const std::string& value = arguments[++i];
        if (option == "--class") {
            if ((classChoice = ChoiceNamed(ClassChoices, value)) == NoChoice)
                return fail("unknown class '" + value + "'");
        } else if (option == "--align") {
            if ((alignChoice = ChoiceNamed(AlignChoices, value)) == NoChoice)
                return fail("unknown alignment '" + value + "'");
        } else if (option == "--type") {
            if (value != "*" && !IsTypeEntry(value))
                return fail("unknown item type '" + value + "'");
            criteria.ItemType = ItemTypeOfEntry(value);
        } else if (option == "--name") {
            criteria.NameText = LowerCaseAZ(value);
        } else if (option == "--other") {
            criteria.OtherText = LowerCaseAZ(value);
        } else {
            int FilterCriteria::*const field = NumberOptionField(option);
            if (!field)
                return fail("unknown option '" + option + "'");
            const std::optional<int32_t> parsed = ParseInteger(value);
            if (!parsed)
                return fail(option + " wants a whole number, not '" + value + "'");
            criteria.*field = *parsed;
        }
    }
    // As in the dialog: the class is chosen first, then the alignment when one is given.
    if (alignChoice == NoChoice)
        alignChoice = AlignChoiceOnClassChoice(classChoice, alignChoice);
    alignChoice = FilterAlignChoice(classChoice, alignChoice);
    criteria.ClassKeyword = ClassKeywordOf(classChoice);
    criteria.AlignKeyword = AlignKeywordOf(alignChoice);
    return criteria;
}

} // namespace

int RunFilter(const CliContext& context, CliArguments arguments) {
    const std::optional<FilterCriteria> criteria = ReadCriteria(context, arguments);
    if (!criteria)
        return 2;
    ItemList items;
    context.LoadItems(items);
    const FilterMatcher matcher(*criteria);
    int count = 0;
    for (const std::string& record : items) {
        if (!matcher.Matches(record))
            continue;
        context.out << record << '\n';
        ++count;
    }
    context.out << count << " items filtered\n";
    return count > 0 ? 0 : 1;
}
