#pragma once

#include <array>
#include <string_view>

// The game's classes and alignments, by index; NoSelection for none. Profiles store these
// indexes; the filter's choices are the same lists after "(any)".
constexpr int NoSelection = -1;

constexpr std::array<std::string_view, 10> ClassNames = {"Mage",    "Cleric",  "Thief",  "Warrior",
                                                         "Vampire", "Druid",   "Ranger", "Augurer",
                                                         "Paladin", "Nephandi"};
constexpr std::array<std::string_view, 3> AlignmentNames = {"Good", "Evil", "Neutral"};
