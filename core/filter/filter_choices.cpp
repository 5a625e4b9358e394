#include "core/filter/filter_choices.h"

namespace {

constexpr std::string_view AnyKeyword = "~";

template <size_t N>
std::string KeywordOf(const std::array<std::string_view, N>& keywords, int choice) {
    if (choice < 0 || choice >= static_cast<int>(N))
        return std::string(AnyKeyword);
    return std::string(keywords[choice]);
}

} // namespace

const std::array<std::string_view, 11> ClassChoices = {
    "(any)", "Mage",   "Cleric",  "Thief",   "Warrior",  "Vampire",
    "Druid", "Ranger", "Augurer", "Paladin", "Nephandi",
};

const std::array<std::string_view, 11> FilterClassKeywords = {
    AnyKeyword, "mage",    "cleric", "thief",   "warrior", "vampire",
    "druid",    "warrior", "mage",   "warrior", "mage",
};

const std::array<std::string_view, 4> AlignChoices = {"(any)", "Good", "Evil", "Neutral"};

const std::array<std::string_view, 4> FilterAlignKeywords = {AnyKeyword, "good", "evil", "neutral"};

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
