#pragma once

#include <array>
#include <string>
#include <string_view>

// The choices of the filter dialog and the keywords they give. Index -1 means no choice.

constexpr int NoChoice = -1;

// The class group: "(any)" then the classes in their usual order.
extern const std::array<std::string_view, 11> ClassChoices;
extern const std::array<std::string_view, 11> FilterClassKeywords;
constexpr int PaladinChoice = 9;
constexpr int NephandiChoice = 10;

// The align group: "(any)", "Good", "Evil", "Neutral".
extern const std::array<std::string_view, 4> AlignChoices;
extern const std::array<std::string_view, 4> FilterAlignKeywords;
constexpr int GoodChoice = 1;
constexpr int EvilChoice = 2;

// The item-type list; its first entry stands for weapons, stored under the type "*".
extern const std::array<std::string_view, 27> ItemTypeEntries;
constexpr std::string_view WeaponTypeEntry = "* (weapon)";

extern const std::array<std::string_view, 2> MagicEntries;

// "~" for no choice, else the keyword of the choice.
std::string ClassKeywordOf(int classChoice);
std::string AlignKeywordOf(int alignChoice);

// The item type an entry of the type list stands for: "*" for "* (weapon)", else the entry.
std::string ItemTypeOfEntry(std::string_view entry);
