#include "core/suggest/suggest_items.h"

#include "core/store/item_list.h"
#include "tests/support/filter_test_items.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// The slots the random fixtures fill: two fingers, hands, waist, and the two weapon slots.
constexpr int Rows[] = {1, 2, 10, 15, 18, 19};

// A few items of each of those types with random bonuses, some of them forbidden to a class or
// an alignment, random weights, some negative, and random current items, some of them not in
// the list.
struct RandomFixture {
    ItemList items{"en_US"};
    SuggestRequest request;

    explicit RandomFixture(unsigned seed) {
        std::mt19937 random(seed);
        const auto number = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        std::map<std::string, std::vector<std::string>> names;
        for (const char* type : {"finger", "hands", "waist", "*"})
            for (int i = number(3, 5); i > 0; --i) {
                std::string record = TestItem(type, "item " + std::to_string(items.Count()));
                for (ItemField field : {FieldHR, FieldDR, FieldHP, FieldST, FieldDE, FieldWI})
                    if (number(0, 2) > 0)
                        SetField(record, field, std::to_string(number(-3, 8)));
                if (number(0, 4) == 0)
                    SetField(record, FieldOther, "SvSp-" + std::to_string(number(1, 4)));
                if (number(0, 5) == 0)
                    SetField(record, FieldProperties, number(0, 1) ? "anti-mage" : "anti-evil");
                names[type].push_back(GetField(record, FieldName));
                items.Add(record);
            }
        request.ClassIndex = number(-1, 9);
        request.AlignmentIndex = number(-1, 2);
        for (int& stat : request.Stats)
            stat = number(8, 18);
        request.Weights = {};
        for (int total : {TotalST, TotalDE, TotalWI, TotalHR, TotalDR, TotalHP, TotalSvSp})
            request.Weights[total] = number(-2, 6) * 0.5;
        for (int row : Rows) {
            const std::vector<std::string>& ofType = names[std::string(SlotItemType(row))];
            const int pick = number(-2, static_cast<int>(ofType.size()) - 1);
            request.Current[row] = pick >= 0 ? ofType[pick] : pick == -1 ? "a lost item" : "";
        }
    }

    // The highest score, and of the sets that reach it the most slots left as they are.
    struct Best {
        double score = -1e300;
        int kept = 0;
    };

    // Every way to fill the six slots with items of their type, or none, one item a slot.
    Best BruteForceBest() const {
        SlotItemNames slots;
        return BestFrom(0, slots);
    }

    // A slot is left as it is when it holds its current item, or nothing where its current
    // item is not in the list.
    int KeptSlots(const SlotItemNames& slots) const {
        int kept = 0;
        for (int row : Rows)
            kept += slots[row] == request.Current[row] ||
                    (slots[row].empty() && request.Current[row] == "a lost item");
        return kept;
    }

private:
    Best BestFrom(size_t rowIndex, SlotItemNames& slots) const {
        if (rowIndex == std::size(Rows)) {
            const StatTotals totals =
                RecalculateStats(request.ClassIndex, request.Stats, slots, items);
            return {WeightedScore(totals.Values, request.Weights), KeptSlots(slots)};
        }
        const int row = Rows[rowIndex];
        Best best;
        for (int position = -1; position < items.Count(); ++position) {
            std::string name;
            if (position >= 0) {
                const std::string& record = items.At(position);
                if (GetField(record, FieldType) != SlotItemType(row) || !Allowed(record))
                    continue;
                name = GetField(record, FieldName);
                if (std::find(slots.begin(), slots.end(), name) != slots.end())
                    continue;
            }
            slots[row] = name;
            const Best set = BestFrom(rowIndex + 1, slots);
            if (set.score > best.score + 1e-9 ||
                (set.score >= best.score - 1e-9 && set.kept > best.kept))
                best = set;
            slots[row].clear();
        }
        return best;
    }

    // The class rules, written out for the items above.
    bool Allowed(const std::string& record) const {
        const std::string properties = GetField(record, FieldProperties);
        // Mage, Augurer and Nephandi filter as mages; a Nephandi is evil.
        const int classIndex = request.ClassIndex;
        const bool mageKind = classIndex == 0 || classIndex == 7 || classIndex == 9;
        // A request without an alignment, index -1, is not evil, so anti-evil items stay open to
        // it unless the class is 9.
        const bool evil = request.AlignmentIndex == 1 || classIndex == 9;
        return !(properties == "anti-mage" && mageKind) && !(properties == "anti-evil" && evil);
    }
};

TEST(SuggestSearchTest, FindsTheBruteForceBestOnRandomFixtures) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const RandomFixture fixture(seed);
        const RandomFixture::Best best = fixture.BruteForceBest();
        const Suggestion suggestion = SuggestItems(fixture.request, fixture.items);
        EXPECT_TRUE(suggestion.Exact) << "seed " << seed;
        EXPECT_NEAR(suggestion.Score, best.score, 1e-9) << "seed " << seed;
        EXPECT_EQ(fixture.KeptSlots(suggestion.Slots), best.kept) << "seed " << seed;
    }
}

TEST(SuggestSearchTest, WithoutNodesTheHeuristicsSetIsFlaggedAndValid) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        RandomFixture fixture(seed);
        const double best = fixture.BruteForceBest().score;
        fixture.request.NodeBudget = 0;
        const Suggestion suggestion = SuggestItems(fixture.request, fixture.items);
        EXPECT_FALSE(suggestion.Exact) << "seed " << seed;
        EXPECT_LE(suggestion.Score, best + 1e-9) << "seed " << seed;
        EXPECT_DOUBLE_EQ(suggestion.Score,
                         WeightedScore(suggestion.Totals.Values, fixture.request.Weights));
    }
}

} // namespace
