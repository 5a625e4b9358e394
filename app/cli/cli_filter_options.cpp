/*
 * Turns filter options typed on the command line into the criteria the core's matcher works with.
 * DescribeFilterOptions binds each option to a field of FilterOptions, which must therefore
 * outlive the parse. CriteriaOf then converts the texts, and RecordsPassing runs the matcher over
 * the list. The option group's name is shared state: it is set while the options are added, and
 * AnyFilterOptionGiven finds them by it.
 */
#include "app/cli/cli_filter_options.h"

#include "app/cli/cli_parse.h"
#include "core/base/text.h"
#include "core/filter/class_alignment.h"
#include "core/filter/filter_choices.h"
#include "core/filter/filter_match.h"
#include "core/store/item_list.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The help's heading of the filter options, which also tells them from the verb's others.
const std::string FilterGroup = "Filter options";

template <size_t N> std::vector<std::string> Names(const std::array<std::string_view, N>& choices) {
    return {choices.begin(), choices.end()};
}

// The index of the choice whose name equals the text, ignoring letter case; NoChoice if none.
template <size_t N>
int ChoiceNamed(const std::array<std::string_view, N>& choices, std::string_view name) {
    // The first match wins, and its position is the choice number that the alignment and keyword
    // functions take.
    for (size_t i = 0; i < N; ++i)
        if (LowerCaseAZ(choices[i]) == LowerCaseAZ(name))
            return static_cast<int>(i);
    return NoChoice;
}

} // namespace

void DescribeFilterOptions(CLI::App& verb, FilterOptions& options) {
    // Copied, because the next line replaces the group. The group is put back at the end, so that
    // options a verb adds later do not count as filter options.
    const std::string otherGroup = verb.option_defaults()->get_group();
    verb.option_defaults()->group(FilterGroup);
    verb.add_option("--class", options.className,
                    "leave out what the class may not use; its weight limits apply")
        ->check(CLI::IsMember(Names(ClassChoices), CLI::ignore_case));
    verb.add_option("--align", options.alignName,
                    "leave out what the alignment may not use (Paladin: Good, Nephandi: Evil)")
        ->check(CLI::IsMember(Names(AlignChoices), CLI::ignore_case));
    // Unlike the class and the alignment, the type is checked without ignore_case, so it must be
    // typed as listed.
    std::vector<std::string> types = Names(ItemTypeEntries);
    types.push_back("*");
    verb.add_option("--type", options.type,
                    "an entry of the dialog's item-type list (\"*\" for weapons); hold also takes "
                    "staves, wands, potions, scrolls, pills and salves")
        ->check(CLI::IsMember(types));
    CLI::Option* magic = verb.add_flag("--magic", options.magic, "magic items only");
    // CLI11 applies an exclusion in both directions, so a parse that succeeds never leaves both
    // flags set.
    verb.add_flag("--nonmagic", options.nonmagic, "items that are not magic only")->excludes(magic);
    verb.add_flag("--in-game", options.inGame, "in-game items only");
    // A check in CLI11 does not change the text, so the decimal form OptionRange makes is dropped
    // here: "$1E" stays as typed, and CriteriaOf reads it as 30.
    verb.add_option("--max-level", options.maxLevel, "the highest level (0: no limit)")
        ->check(OptionRange("--max-level", 0, std::numeric_limits<int32_t>::max()));
    // The same index i links a typed minimum to its StatMinimums entry, here and in CriteriaOf.
    for (size_t i = 0; i < StatMinimums.size(); ++i)
        verb.add_option("--min-" + LowerCaseAZ(StatMinimums[i].Stat), options.minimums[i],
                        "the least " + std::string(StatMinimums[i].Stat) + " (0: no test)")
            ->check(WholeNumber);
    verb.add_option("--name", options.name,
                    "the name contains the text, ignoring letter case; spaces count");
    verb.add_option("--other", options.other,
                    "the Other field contains the text, ignoring letter case; spaces count");
    verb.option_defaults()->group(otherGroup);
}

bool AnyFilterOptionGiven(const CLI::App& verb) {
    // Counts whether an option was typed, not what it says: "--max-level 0" sets no limit but
    // still turns the filter on, its weight rules included.
    for (const CLI::Option* option : verb.get_options())
        if (option->get_group() == FilterGroup && option->count() > 0)
            return true;
    return false;
}

FilterCriteria CriteriaOf(const FilterOptions& options) {
    FilterCriteria criteria;
    if (options.magic || options.nonmagic)
        criteria.MagicChoice = options.magic ? "Magic" : "Nonmagic";
    criteria.InGameOnly = options.inGame;
    criteria.ItemType = ItemTypeOfEntry(options.type);
    criteria.NameText = LowerCaseAZ(options.name);
    criteria.OtherText = LowerCaseAZ(options.other);
    criteria.MaxLevel = ParseInteger(options.maxLevel).value_or(0);
    // Minimum is a pointer to a member, so each entry names the criteria field it fills; a text
    // that gives no number becomes 0, which means no test.
    for (size_t i = 0; i < StatMinimums.size(); ++i)
        criteria.*StatMinimums[i].Minimum = ParseInteger(options.minimums[i]).value_or(0);
    // As in the dialog: the class is chosen first, then the alignment when one is given.
    const int classChoice = ChoiceNamed(ClassChoices, options.className);
    // An alignment that was typed skips the step that derives one from the class. Either way
    // FilterAlignChoice then settles it against the class, and this has to come before the keyword
    // is looked up.
    int alignChoice = ChoiceNamed(AlignChoices, options.alignName);
    if (alignChoice == NoChoice)
        alignChoice = AlignChoiceOnClassChoice(classChoice, alignChoice);
    alignChoice = FilterAlignChoice(classChoice, alignChoice);
    criteria.ClassKeyword = ClassKeywordOf(classChoice);
    criteria.AlignKeyword = AlignKeywordOf(alignChoice);
    return criteria;
}

std::vector<std::string_view> RecordsPassing(const ItemList& items, const FilterOptions& options) {
    // Built once for the whole list. The views returned point into the list's strings and are
    // valid only while the list is neither changed nor destroyed.
    const FilterMatcher matcher(CriteriaOf(options));
    std::vector<std::string_view> records;
    for (const std::string& record : items)
        if (matcher.Matches(record))
            records.push_back(record);
    return records;
}
