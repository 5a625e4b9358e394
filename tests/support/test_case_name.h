#pragma once

#include <string>
#include <string_view>

// A parameterised test's name from its case's description: letters and digits kept, each run
// of other characters one underscore, none at either end ("' sword' in a Sword" gives
// "sword_in_a_Sword"). Names stay the same from build to build and read in test listings.
inline std::string TestCaseName(std::string_view description) {
    std::string name;
    bool betweenWords = false;
    for (const char c : description) {
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) {
            betweenWords = !name.empty();
            continue;
        }
        if (betweenWords)
            name += '_';
        betweenWords = false;
        name += c;
    }
    return name;
}
