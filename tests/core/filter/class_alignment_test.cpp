/*
 * Runs one table of class and align choices through two functions: one gives the align choice to
 * set when a class is chosen, the other the one to use when filtering.
 */
#include "core/filter/class_alignment.h"

#include "core/filter/filter_choices.h"

#include <gtest/gtest.h>

namespace {

// Positions among the filter's choices, not profile class indices, where Mage is 0.
constexpr int Mage = 1, NeutralChoice = 3;

// Choosing a Paladin makes it good, but a later align choice stands; a Nephandi stays evil.
TEST(ClassAlignment, PaladinBringsGoodAndNephandiKeepsEvil) {
    // In the second row, choosing the Paladin replaces evil with good, yet filtering keeps an evil
    // chosen afterwards.
    const struct {
        int classChoice, alignChoice, onClassChoice, whenFiltering;
    } cases[] = {
        {PaladinChoice, NoChoice, GoodChoice, NoChoice},
        {PaladinChoice, EvilChoice, GoodChoice, EvilChoice},
        {NephandiChoice, GoodChoice, EvilChoice, EvilChoice},
        {NephandiChoice, NoChoice, EvilChoice, EvilChoice},
        {Mage, NeutralChoice, NeutralChoice, NeutralChoice},
        {NoChoice, NoChoice, NoChoice, NoChoice},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AlignChoiceOnClassChoice(c.classChoice, c.alignChoice), c.onClassChoice)
            << c.classChoice << ", " << c.alignChoice;
        EXPECT_EQ(FilterAlignChoice(c.classChoice, c.alignChoice), c.whenFiltering)
            << c.classChoice << ", " << c.alignChoice;
    }
}

} // namespace
