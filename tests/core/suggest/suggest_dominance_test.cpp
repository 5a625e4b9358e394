#include "core/suggest/suggest_dominance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

SuggestCandidate Ring(std::string_view name, int position, int hr, int dr = 0) {
    SuggestCandidate ring;
    ring.Name = name;
    ring.Position = position;
    ring.Sums[TotalHR] = hr;
    ring.Sums[TotalDR] = dr;
    return ring;
}

std::vector<std::string_view> Names(const std::vector<SuggestCandidate>& candidates) {
    std::vector<std::string_view> names;
    for (const SuggestCandidate& candidate : candidates)
        names.push_back(candidate.Name);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WithoutDominatedTest, AnItemGoesOnlyWhenAsManyOthersAsOpenSlotsBeatIt) {
    const SuggestObjective objective(-1, {13, 13, 13, 13, 13, 13, 13}, DefaultSuggestWeights());
    // HR 5, HR 3, HR 1; a DR ring no other beats; a twin of the HR 3 ring; nothing at all.
    const std::vector<SuggestCandidate> rings = {
        Ring("a", 0, 5),    Ring("b", 1, 3), Ring("c", 2, 1),
        Ring("d", 3, 0, 1), Ring("e", 4, 3), Ring("f", 5, 0),
    };
    const struct {
        int openSlots;
        std::vector<std::string_view> kept;
    } cases[] = {
        // One slot: only a and d are beaten by none; the twin e loses to the earlier b.
        {1, {"a", "d"}},
        // Two slots: b is beaten by a alone and stays; c by a and b, and so is e, whose twin b
        // counts as the better.
        {2, {"a", "b", "d"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(WithoutDominated(rings, c.openSlots, objective)), c.kept)
            << c.openSlots << " open slots";

    // A current item stays, beaten or adding nothing.
    std::vector<SuggestCandidate> worn = rings;
    worn[2].Current = worn[5].Current = true;
    EXPECT_EQ(Names(WithoutDominated(worn, 1, objective)),
              (std::vector<std::string_view>{"a", "c", "d", "f"}));
}

TEST(WithoutDominatedTest, ATotalWhosePartRisesAndFallsMustBeEqual) {
    // DR weighs 1 and ST -1: from ST 13 the first points of strength lose 1 each and then
    // bring damage bonuses worth more, so more ST is neither better nor worse.
    SuggestWeights weights{};
    weights[TotalDR] = 1;
    weights[TotalST] = -1;
    const SuggestObjective objective(3, {13, 13, 13, 13, 13, 13, 13}, weights);
    ASSERT_EQ(objective.TrendOf(TotalST), SuggestObjective::Trend::Mixed);
    SuggestCandidate strong = Ring("strong", 0, 0, 2), weak = Ring("weak", 1, 0, 1);
    strong.Sums[TotalST] = 5;
    weak.Sums[TotalST] = 1;
    EXPECT_EQ(Names(WithoutDominated({strong, weak}, 1, objective)),
              (std::vector<std::string_view>{"strong", "weak"}));
    weak.Sums[TotalST] = 5;
    EXPECT_EQ(Names(WithoutDominated({strong, weak}, 1, objective)),
              (std::vector<std::string_view>{"strong"}));
}

} // namespace
