#include "core/filter/class_alignment.h"

#include "core/filter/filter_choices.h"
#include "core/store/class_list.h"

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

// A profile's item pick and its suggestion filter with the alignment the profile holds; only
// one without an alignment takes the class's, and a Nephandi is evil whatever it holds.
TEST(ClassAlignment, ProfileCriteriaTakeTheProfilesAlignmentFirst) {
    constexpr int MageIndex = 0, PaladinIndex = 8, NephandiIndex = 9;
    constexpr int Good = 0, Evil = 1, Neutral = 2;
    const struct {
        int classIndex, alignmentIndex, alignChoice;
    } cases[] = {
        {PaladinIndex, NoSelection, GoodChoice}, {PaladinIndex, Evil, EvilChoice},
        {PaladinIndex, Neutral, NeutralChoice},  {NephandiIndex, Good, EvilChoice},
        {MageIndex, NoSelection, NoChoice},      {NoSelection, NoSelection, NoChoice},
    };
    for (const auto& c : cases) {
        const FilterCriteria criteria = ProfileClassCriteria(c.classIndex, c.alignmentIndex);
        EXPECT_EQ(criteria.AlignKeyword, AlignKeywordOf(c.alignChoice))
            << c.classIndex << ", " << c.alignmentIndex;
        EXPECT_EQ(criteria.ClassKeyword, ClassKeywordOf(c.classIndex + 1)) << c.classIndex;
    }
}

} // namespace
