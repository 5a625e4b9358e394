/*
 * Holds the tables behind the filter's choices and looks up the keyword for a choice. The display
 * lists are built from the name lists with "(any)" put in front, and each keyword table runs
 * parallel to its display list, so one index serves both.
 */
#include "core/filter/filter_choices.h"

#include "core/store/class_list.h"

namespace {

constexpr std::string_view AnyKeyword = "~";

template <size_t N>
std::string KeywordOf(const std::array<std::string_view, N>& keywords, int choice) {
    // This covers NoChoice (-1) and too large an index before the unchecked array access; choice 0
    // gives the same "~" from the tables.
    if (choice < 0 || choice >= static_cast<int>(N))
        return std::string(AnyKeyword);
    return std::string(keywords[choice]);
}

// A choice list: "(any)", then the names.
template <size_t N>
constexpr std::array<std::string_view, N + 1>
AfterAny(const std::array<std::string_view, N>& names) {
    std::array<std::string_view, N + 1> choices{"(any)"};
    for (size_t i = 0; i < N; ++i)
        choices[i + 1] = names[i];
    return choices;
}

} // namespace

const std::array<std::string_view, 11> ClassChoices = AfterAny(ClassNames);

// Must follow the order of ClassNames, one place on. Keywords repeat: choices 4, 7 and 9 all give
// "warrior".
const std::array<std::string_view, 11> FilterClassKeywords = {
    AnyKeyword, "mage",    "cleric", "thief",   "warrior", "vampire",
    "druid",    "warrior", "mage",   "warrior", "mage",
};

const std::array<std::string_view, 4> AlignChoices = AfterAny(AlignmentNames);

const std::array<std::string_view, 4> FilterAlignKeywords = {AnyKeyword, "good", "evil", "neutral"};

// The weapon entry must stay first, since the filter index replaces entry 0 with "*" and copies
// the rest.
const std::array<std::string_view, 27> ItemTypeEntries = {
    WeaponTypeEntry, "about",  "ankle",  "arms",   "back",   "body",  "container", "ears",  "eyes",
    "face",          "feet",   "finger", "hands",  "head",   "hold",  "legs",      "light", "neck",
    "pill",          "potion", "salve",  "scroll", "shield", "staff", "waist",     "wand",  "wrist",
};

const std::array<std::string_view, 2> MagicEntries = {"Magic", "Nonmagic"};

std::string ClassKeywordOf(int classChoice) {
    return KeywordOf(FilterClassKeywords, classChoice);
}

std::string AlignKeywordOf(int alignChoice) {
    return KeywordOf(FilterAlignKeywords, alignChoice);
}

std::string ItemTypeOfEntry(std::string_view entry) {
    return entry == WeaponTypeEntry ? "*" : std::string(entry);
}
