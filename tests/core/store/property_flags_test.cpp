/*
 * Checks the table of property flags and the conversions between their names and their one-letter
 * codes, both of which keep the order and the repeats of their input.
 */
#include "core/store/property_flags.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(PropertyFlags, LettersAreTheTableInOrderEachOnce) {
    std::string letters;
    for (const PropertyFlag& flag : PropertyFlags)
        letters += flag.letter;
    EXPECT_EQ(letters, "ghdleimnbGENrvxuMTWCDVotcp+P*");
    // A set drops repeats, so 29 entries mean that no letter stands for two flags.
    EXPECT_EQ(std::set<char>(letters.begin(), letters.end()).size(), 29u);
    EXPECT_EQ(PropertyFlags[28].name, "not_in_game");
    EXPECT_EQ(PropertyFlags[28].caption, "not in game");
}

// Only spaces separate words, so the tab makes "glow\thum" one unknown word. Case counts, and the
// caption "not in game" is not accepted for the name.
TEST(FlagNamesToLetters, FollowsTheWordsAndSkipsUnknownOnes) {
    const std::pair<const char*, const char*> cases[] = {
        {"magic glow hum", "mgh"},
        {"glow    hum", "gh"},
        {"  glow  ", "g"},
        {"glow shiny", "g"},
        {"Glow Magic", ""},
        {"not_in_game", "*"},
        {"not in game", ""},
        {"magic magic", "mm"},
        {"anti-good enchanted", "G+"},
        {"", ""},
        {"glow\thum", ""},
    };
    for (auto [names, letters] : cases)
        EXPECT_EQ(FlagNamesToLetters(names), letters) << names;
}

// A skipped character leaves no extra space: "g?h" gives "glow hum". M and m are different flags.
TEST(FlagLettersToNames, FollowsTheLettersAndSkipsOtherCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"mgh", "magic glow hum"},
        {"G+", "anti-good enchanted"},
        {"gg", "glow glow"},
        {"g?h", "glow hum"},
        {"", ""},
        {"?", ""},
        {"*", "not_in_game"},
        {"Mm", "anti-mage magic"},
    };
    for (auto [letters, names] : cases)
        EXPECT_EQ(FlagLettersToNames(letters), names) << letters;
}

} // namespace
