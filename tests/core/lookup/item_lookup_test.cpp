#include "core/lookup/item_lookup.h"

#include "core/store/item_list.h"
#include "core/store/item_record.h"
#include "core/store/item_summary.h"
#include "tests/support/lookup_fixture.h"
#include "tests/support/test_case_name.h"

#include <gtest/gtest.h>

namespace {

struct LookupCase {
    const char* what;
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
        LookupCase{"first match", {"long sword"}, {LongSword}},
        LookupCase{"second match", {"2.long sword"}, {LongSwordOfFlame}},
        LookupCase{"third match", {"3.long sword"}, {Lamp}},
        LookupCase{"too few matches", {"4.long sword"}, {}},
        LookupCase{"dollar hex prefix", {"$2.long sword"}, {LongSwordOfFlame}},
        LookupCase{"0x hex prefix", {"0x3.long sword"}, {Lamp}},
        // Prefixes that are not a positive number read as 1.
        LookupCase{"zero reads as 1", {"0.sword"}, {LongSword}},
        LookupCase{"negative reads as 1", {"-1.sword"}, {LongSword}},
        LookupCase{"letter reads as 1", {"x.sword"}, {LongSword}},
        LookupCase{"empty prefix reads as 1", {".sword"}, {LongSword}},
        LookupCase{"space after the number reads as 1", {"2 .long sword"}, {LongSword}},
        LookupCase{"number beyond int reads as 1", {"2147483648.long sword"}, {LongSword}},
        // "all", in any letter case, takes every match in list order.
        LookupCase{"ALL takes every match",
                   {"ALL.Sword"},
                   {LongSword, LongSwordOfFlame, "a short sword", "swordfish spine", Lamp}},
        LookupCase{"all with one match", {"all.ring"}, {"an earring of ice"}},
        LookupCase{"all and a space is no all", {"all . sword"}, {LongSword}},
        LookupCase{"all without words", {"all."}, {}},
        // Words split at spaces and hyphens; runs of separators give no empty words.
        LookupCase{"hyphen splits words", {"long-sword"}, {LongSword}},
        LookupCase{"runs of separators", {"  sword --  flame - "}, {LongSwordOfFlame}},
        LookupCase{"separators only", {" - -  "}, {}},
        LookupCase{"tab before a space is trimmed", {"long\t sword"}, {LongSword}},
        LookupCase{"tab inside a word is part of it", {"long\tsword"}, {}},
        // Repeated words, and words inside other words, ask nothing more.
        LookupCase{"repeated words", {"sword long sword sword"}, {LongSword}},
        LookupCase{"words inside other words", {"2.swo sword lo long"}, {LongSwordOfFlame}},
        LookupCase{"all with repeated words", {"all.flame sword ame flame"}, {LongSwordOfFlame}},
        // A "." after the first one belongs to a word.
        LookupCase{"second period belongs to a word", {"a.b.c"}, {"a b.c blade"}},
        // Only the name is searched, never the type or the properties.
        LookupCase{"type is not searched", {"finger"}, {}},
        LookupCase{"properties are not searched", {"magic"}, {}},
        // Only the first line counts; an empty first line gives the apology.
        LookupCase{"only the first line counts", {"2.long sword", "short"}, {LongSwordOfFlame}},
        LookupCase{"empty first line", {"", "long sword"}, {}},
        LookupCase{"blank first line", {"  "}, {}}),
    [](const auto& info) { return TestCaseName(info.param.what); });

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
