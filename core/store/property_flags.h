#pragma once

#include <array>
#include <string>
#include <string_view>

// The 29 item properties: the name stored in the Properties field, the grid's letter and the
// properties dialog's caption. The position is also the dialog's check-list position.
struct PropertyFlag {
    std::string_view name;
    char letter;
    std::string_view caption;
};

constexpr int PropertyFlagCount = 29;
extern const std::array<PropertyFlag, PropertyFlagCount> PropertyFlags;

// Space-separated names to letters, in the order of the words; unknown words add nothing.
std::string FlagNamesToLetters(std::string_view names);

// Letters to space-separated names, in the order of the letters; other characters add nothing.
std::string FlagLettersToNames(std::string_view letters);
