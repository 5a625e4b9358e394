#include "core/lookup/item_lookup.h"

#include "core/store/item_list.h"
#include "core/store/item_record.h"
#include "core/store/item_summary.h"
#include "tests/support/lookup_fixture.h"

#include <gtest/gtest.h>

namespace {

struct LookupCase {
    std::vector<std::string> command;
    std::vector<std::string> expectedNames; // empty: the apology
};

std::ostream& operator<<(std::ostream& out, const LookupCase& c) {
    for (const std::string& line : c.command)
        out << '[' << line << ']';
    return out;
}

class ItemLookupTest : public testing::TestWithParam<LookupCase> {
protected:
    void SetUp() override { FillLookupFixture(items); }

    std::string ExpectedReply(const std::vector<std::string>& names) const {
        if (names.empty())
            return NoInformationReply;
        std::string reply;
        for (const std::string& name : names) {
            const auto record = std::find_if(items.begin(), items.end(), [&](const auto& r) {
                return GetField(r, FieldName) == name;
            });
            EXPECT_NE(record, items.end()) << name;
            reply += ItemSummary(*record) + "\r\n\r\n";
        }
        return reply;
    }

    ItemList items{"en_US"};
};

TEST_P(ItemLookupTest, RepliesWithTheMatchingSummaries) {
    const std::optional<std::string> reply = LookUpItems(GetParam().command, items);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(*reply, ExpectedReply(GetParam().expectedNames));
}

const std::string LongSword = "a long sword";
const std::string LongSwordOfFlame = "a long sword of flame";
const std::string Lamp = "a Long-Sword lamp";

INSTANTIATE_TEST_SUITE_P(
    Commands, ItemLookupTest,
    testing::Values(
        // The N-th match in list order; too few matches give the apology.
        LookupCase{{"long sword"}, {LongSword}}, LookupCase{{"2.long sword"}, {LongSwordOfFlame}},
        LookupCase{{"3.long sword"}, {Lamp}}, LookupCase{{"4.long sword"}, {}},
        LookupCase{{"$2.long sword"}, {LongSwordOfFlame}}, LookupCase{{"0x3.long sword"}, {Lamp}},
        // Prefixes that are not a positive number read as 1.
        LookupCase{{"0.sword"}, {LongSword}}, LookupCase{{"-1.sword"}, {LongSword}},
        LookupCase{{"x.sword"}, {LongSword}}, LookupCase{{".sword"}, {LongSword}},
        LookupCase{{"2 .long sword"}, {LongSword}},
        LookupCase{{"2147483648.long sword"}, {LongSword}},
        // "all", in any letter case, takes every match in list order.
        LookupCase{{"ALL.Sword"},
                   {LongSword, LongSwordOfFlame, "a short sword", "swordfish spine", Lamp}},
        LookupCase{{"all.ring"}, {"an earring of ice"}},
        LookupCase{{"all . sword"}, {LongSword}}, // "all " is no "all"
        LookupCase{{"all."}, {}},
        // Words split at spaces and hyphens; runs of separators give no empty words.
        LookupCase{{"long-sword"}, {LongSword}},
        LookupCase{{"  sword --  flame - "}, {LongSwordOfFlame}}, LookupCase{{" - -  "}, {}},
        LookupCase{{"long\t sword"}, {LongSword}},
        LookupCase{{"long\tsword"}, {}}, // a tab inside a word is part of it
        // Repeated words, and words inside other words, ask nothing more.
        LookupCase{{"sword long sword sword"}, {LongSword}},
        LookupCase{{"2.swo sword lo long"}, {LongSwordOfFlame}},
        LookupCase{{"all.flame sword ame flame"}, {LongSwordOfFlame}},
        // A "." after the first one belongs to a word.
        LookupCase{{"a.b.c"}, {"a b.c blade"}},
        // Only the name is searched, never the type or the properties.
        LookupCase{{"finger"}, {}}, LookupCase{{"magic"}, {}},
        // Only the first line counts; an empty first line gives the apology.
        LookupCase{{"2.long sword", "short"}, {LongSwordOfFlame}},
        LookupCase{{"", "long sword"}, {}}, LookupCase{{"  "}, {}}));

TEST(ItemLookup, ACommandWithoutLinesChangesNothing) {
    ItemList items("en_US");
    FillLookupFixture(items);
    EXPECT_EQ(LookUpItems({}, items), std::nullopt);
}

TEST(ItemLookup, AnEmptyListGivesTheApology) {
    ItemList items("en_US");
    EXPECT_EQ(LookUpItems({"sword"}, items), NoInformationReply);
}

} // namespace
