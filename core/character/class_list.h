#pragma once

#include <array>
#include <string_view>

// The class and alignment lists of a profile, by index; NoSelection for none.
constexpr int NoSelection = -1;

constexpr std::array<std::string_view, 10> ClassNames = {"Mage",    "Cleric",  "Thief",  "Warrior",
                                                         "Vampire", "Druid",   "Ranger", "Augurer",
                                                         "Paladin", "Nephandi"};
constexpr std::array<std::string_view, 3> AlignmentNames = {"Good", "Evil", "Neutral"};
