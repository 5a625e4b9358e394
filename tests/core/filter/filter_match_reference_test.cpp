// The matcher against the rules applied one by one, with GetField and GetIntField, to records
// whose fields are empty, spaced, not numbers, near every limit, missing or more than 23.

#include "core/filter/filter_match.h"

#include "core/base/text.h"
#include "core/filter/filter_choices.h"
#include "core/filter/filter_index.h"
#include "core/filter/stat_minimums.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"
#include "core/store/property_flags.h"
#include "tests/support/filter_test_items.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Works out the answer the slow way: each criterion is a separate refusal that reads its field
// straight from the record text. The checks change nothing, so their order does not affect the
// result. A rule changed in the matcher has to be changed here as well, or the two tests below
// fail.
bool ReferenceMatches(const FilterCriteria& c, std::string_view record) {
    const std::string type = GetField(record, FieldType);
    const std::string properties = GetField(record, FieldProperties);
    const int weight = GetIntField(record, FieldWgt);
    // Both "~" and an empty keyword mean no class, and no class gets the weight limits of a
    // warrior: a breastplate of 450 passes for them but not for "mage".
    const bool warriorKind =
        c.ClassKeyword == "warrior" || c.ClassKeyword == "~" || c.ClassKeyword.empty();
    const auto holds = [&](const std::string& flag) {
        return properties.find(flag) != std::string::npos;
    };
    // An empty keyword must be skipped, because the bare "anti-" would be found in every anti-
    // flag. "~" is not skipped: it looks for "anti-~", which the generator does produce.
    const auto forbids = [&](const std::string& keyword) {
        return !keyword.empty() && holds("anti-" + keyword);
    };
    if (forbids(c.ClassKeyword) || forbids(c.AlignKeyword))
        return false;
    if (weight >= 400 && !warriorKind)
        return false;
    if (c.InGameOnly && holds("not_in_game"))
        return false;
    // The flag is searched as a substring, so "magical" counts as magic too. Any choice other than
    // "Magic" or empty asks for items without it.
    if (!c.MagicChoice.empty() && holds("magic") != (c.MagicChoice == "Magic"))
        return false;
    // Weapons have two limits: 35 passes for every class, 36 to 60 only for the warrior kind, and
    // 61 for nobody.
    if (type == "*" && (weight > 60 || (weight > 35 && !warriorKind)))
        return false;
    const bool held = type == "staff" || type == "wand" || type == "potion" || type == "scroll" ||
                      type == "pill" || type == "salve";
    if (!c.ItemType.empty() && c.ItemType != type && !(c.ItemType == "hold" && held))
        return false;
    if (c.MaxLevel != 0 && GetIntField(record, FieldLv) > c.MaxLevel)
        return false;
    // A minimum of 0 means not set, but a negative one is applied: with -2, a stat of -5 is
    // refused and -2 passes.
    for (const StatMinimum& stat : StatMinimums)
        if (c.*stat.Minimum != 0 && GetIntField(record, stat.Field) < c.*stat.Minimum)
            return false;
    // Only the record's text is lower-cased. The search text is used as given, so callers must
    // pass it already in lower case.
    const auto contains = [&](int field, const std::string& text) {
        return LowerCaseAZ(GetField(record, field)).find(text) != std::string::npos;
    };
    if (!c.NameText.empty() && !contains(FieldName, c.NameText))
        return false;
    return c.OtherText.empty() || contains(FieldOther, c.OtherText);
}

// Makes the records and criteria from one random sequence with a fixed seed, so a failing round
// comes back on the next run of the same build. Each draw moves the sequence on: adding or
// removing one changes all values after it.
class Generator {
public:
    // Gives 0 to n - 1. n must be at least 1, since the distribution needs a range that is not
    // empty.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <typename T, size_t N> const T& OneOf(const T (&values)[N]) { return values[Pick(N)]; }

    std::string Number() {
        // The empty text is listed twice to make it twice as likely as the other odd values. The
        // rest are texts that number readers tend to treat differently: signs, spaces, trailing
        // words, and values at or just past the 32-bit limits.
        static const char* const odd[] = {"",     "",     " ",   "10 or so",   "abc",
                                          "-",    "+4",   "007", "2147483648", "-2147483648",
                                          "0x10", " 12 ", "1.5"};
        if (Pick(3) == 0)
            return OneOf(odd);
        return std::to_string(Pick(30) - 5);
    }
    std::string Weight() {
        static const char* const limits[] = {"35",  "36", "60",    "61",   "399",
                                             "400", "",   "heavy", " 61 ", "-1"};
        // Half of the weights come from the list, because a plain draw from 0 to 499 would seldom
        // hit the places where the answer changes, such as 35 and 36 or 399 and 400.
        return Pick(2) == 0 ? OneOf(limits) : std::to_string(Pick(500));
    }
    std::string Properties() {
        // Near misses of real flags: a cut-off start, another case, a space inside. As the space
        // after a word is sometimes left out, "anti-" and "~" can also join to "anti-~".
        static const char* const words[] = {"anti-",     "anti-~", "magical",   "not_in",
                                            "anti-Mage", "~",      "anti -good"};
        std::string properties;
        for (int n = Pick(6); n > 0; --n) {
            properties += Pick(4) == 0 ? std::string_view(OneOf(words))
                                       : PropertyFlags[Pick(PropertyFlagCount)].name;
            properties += Pick(8) == 0 ? "" : " ";
        }
        return properties;
    }
    std::string Text() {
        static const char* const words[] = {"Sword",     "a", "of the", "OGRE",  "casts Heal",
                                            "resistant", " ", "",       "magic", "anti-thief"};
        std::string text;
        for (int n = Pick(5); n > 0; --n)
            text += OneOf(words);
        return text;
    }

    std::string Record() {
        static const char* const types[] = {"*",      "hold", "staff", "wand",  "potion",
                                            "scroll", "pill", "salve", "light", "body",
                                            "",       " *",   "Staff"};
        std::string record = NewItemRecord(OneOf(types), Text());
        SetField(record, FieldLv, Number());
        // About half of the stats are left as NewItemRecord made them, so minimums also meet
        // records where a stat was never set.
        for (const StatMinimum& stat : StatMinimums)
            if (Pick(2) == 0)
                SetField(record, stat.Field, Number());
        SetField(record, FieldWgt, Weight());
        SetField(record, FieldProperties, Properties());
        SetField(record, FieldOther, Text());
        switch (Pick(12)) {
        case 0: // fields cut off
            // The new length runs from 0 to the full size, hence the + 1. The cut may fall inside
            // a field or leave an empty record.
            record.resize(static_cast<size_t>(Pick(static_cast<int>(record.size()) + 1)));
            break;
        case 1: // a field after the last
            record += " | extra magic anti-good";
            break;
        case 2: // a long last field
            // Up to 699 filler bytes push "anti-~" far from the start, in a field other than the
            // properties, where it must not count as a flag.
            record += std::string(static_cast<size_t>(Pick(700)), Pick(2) ? ' ' : 'x') + "anti-~";
            break;
        default:
            break;
        }
        return record;
    }

    FilterCriteria Criteria() {
        FilterCriteria c;
        static const char* const classes[] = {"~",       "",       "mage",   "thief",
                                              "warrior", "cleric", "paladin"};
        static const char* const alignments[] = {"~", "", "good", "evil", "neutral", "chaotic"};
        static const char* const types[] = {"", "*", "hold", "staff", "light", "body"};
        static const char* const magic[] = {"", "Magic", "Nonmagic"};
        static const char* const texts[] = {"",       "",          "sword", " sword", "a",
                                            "of the", "resistant", "heal",  " ",      "anti-thief"};
        c.ClassKeyword = OneOf(classes);
        c.AlignKeyword = OneOf(alignments);
        c.InGameOnly = Pick(3) == 0;
        c.MagicChoice = OneOf(magic);
        c.ItemType = OneOf(types);
        // 0 means no limit, and the second draw can give it again, so slightly more than half of
        // the criteria have no maximum level.
        c.MaxLevel = Pick(2) == 0 ? 0 : Pick(25);
        for (const StatMinimum& stat : StatMinimums)
            c.*stat.Minimum = Pick(4) == 0 ? Pick(12) - 2 : 0;
        c.NameText = OneOf(texts);
        c.OtherText = OneOf(texts);
        return c;
    }

    // The same with one kind of criterion kept and the others not set.
    FilterCriteria CriteriaOfOneKind() {
        // A full set is drawn first and one field copied from it, so both kinds of round choose
        // from the same value lists.
        const FilterCriteria all = Criteria();
        FilterCriteria c;
        switch (Pick(8)) {
        case 0:
            c.ClassKeyword = all.ClassKeyword;
            break;
        case 1:
            c.AlignKeyword = all.AlignKeyword;
            break;
        case 2:
            // Set directly, because the drawn value is true only one time in three and the other
            // rounds would test nothing.
            c.InGameOnly = true;
            break;
        case 3:
            c.MagicChoice = all.MagicChoice;
            break;
        case 4:
            c.ItemType = all.ItemType;
            break;
        case 5:
            c.MaxLevel = all.MaxLevel;
            break;
        case 6:
            // Picks one of the entries 0 to 9, so StatMinimums must have at least ten. The minimum
            // is between -2 and 9 and may be 0, which is not set.
            c.*StatMinimums[Pick(10)].Minimum = Pick(12) - 2;
            break;
        default:
            (Pick(2) ? c.NameText : c.OtherText) = all.NameText;
            break;
        }
        return c;
    }

private:
    std::mt19937 random_{11};
};

// Criteria of one kind each, as the dialog gives them, and of many kinds at once.
TEST(FilterMatcher, AgreesWithTheRulesOnGeneratedRecords) {
    Generator generate;
    std::vector<std::string> records;
    for (int i = 0; i < 3000; ++i)
        records.push_back(generate.Record());
    for (int round = 0; round < 300; ++round) {
        const FilterCriteria criteria =
            round % 2 == 0 ? generate.CriteriaOfOneKind() : generate.Criteria();
        const FilterMatcher matcher(criteria);
        RecordFieldViews fields;
        for (const std::string& record : records) {
            const bool expected = ReferenceMatches(criteria, record);
            ASSERT_EQ(matcher.Matches(record), expected) << "round " << round << ": " << record;
            // The same fields object is used for all records, so anything left over from the
            // record before would show up as a mismatch.
            SplitRecordFields(record, fields);
            ASSERT_EQ(matcher.Matches(fields), expected) << "round " << round << ": " << record;
        }
    }
}

// The same through a FilterIndex of the records, read on one thread and on several.
TEST(FilterMatcher, AgreesWithTheRulesOnAnIndex) {
    Generator generate;
    std::vector<std::string> records;
    for (int i = 0; i < 20000; ++i)
        records.push_back(generate.Record());
    ItemList items("en_US");
    items.AddAll(records);
    // The generator is not restarted between the two passes, so the index built with 4 jobs meets
    // other criteria than the one built with 1.
    for (const int jobs : {1, 4}) {
        FilterIndex index;
        index.Update(items, jobs);
        ASSERT_EQ(index.Count(), static_cast<size_t>(items.Count()));
        for (int round = 0; round < 150; ++round) {
            const FilterCriteria criteria =
                round % 2 == 0 ? generate.CriteriaOfOneKind() : generate.Criteria();
            const FilterMatcher matcher(criteria);
            // The reference reads the record back from the index instead of using records[i], so
            // the check does not depend on the order in which the list keeps its items.
            for (size_t i = 0; i < index.Count(); ++i)
                ASSERT_EQ(matcher.Matches(index, i), ReferenceMatches(criteria, index.Record(i)))
                    << jobs << " jobs, round " << round << ": " << index.Record(i);
        }
    }
}

} // namespace
