/*
 * Decides whether one item record, a text whose fields are split by '|', passes the criteria.
 * ItemMatchesFilter locates the fields once, then tests them in turn and leaves at the first test
 * that fails. An empty or zero criterion switches its own test off, but the two weight tests apply
 * whatever is chosen, with limits that depend on the class keyword.
 */
#include "filter/filter_match.h"

#include "store/item_record.h"
#include "store/text.h"

#include <array>

namespace {

// This limit is itself refused, while the two weapon limits below still admit their own weight:
// 400 is too heavy, but a weapon of exactly 60 or 35 passes its limit.
constexpr int HeavyItemWeight = 400;
constexpr int WarriorWeaponWeight = 60;
constexpr int LightWeaponWeight = 35;

constexpr std::array<std::string_view, 6> HeldTypes = {"staff",  "wand", "potion",
                                                       "scroll", "pill", "salve"};

// The order must follow the record's fields from FieldDR on, since entry i is compared with field
// FieldDR + i.
constexpr std::array<int FilterCriteria::*, 10> Minimums = {
    &FilterCriteria::MinDR, &FilterCriteria::MinHP, &FilterCriteria::MinMP, &FilterCriteria::MinST,
    &FilterCriteria::MinDE, &FilterCriteria::MinCO, &FilterCriteria::MinIN, &FilterCriteria::MinWI,
    &FilterCriteria::MinLK, &FilterCriteria::MinCH,
};

bool IsBlank(char c) {
    // Without the cast, bytes above 127 would be negative where char is signed, and would be
    // trimmed as blanks.
    return static_cast<unsigned char>(c) <= 32;
}

// The fields of one record, found in one pass and trimmed only when asked for.
class RecordFields {
public:
    // For "a|b|c" the starts are 0, 2, 4 and the ends 1, 3, 5. The first field exists even in an
    // empty record, which is why count_ begins at 1.
    explicit RecordFields(std::string_view record) : record_(record) {
        starts_[0] = 0;
        for (size_t i = 0; i < record.size() && count_ < ItemFieldCount; ++i) {
            if (record[i] == '|') {
                ends_[count_ - 1] = i;
                starts_[count_++] = i + 1;
            }
        }
        // When the loop stopped at ItemFieldCount there may be more text; the last field then ends
        // at the next bar instead of running to the end of the record.
        const size_t lastEnd = record.find('|', starts_[count_ - 1]);
        ends_[count_ - 1] = lastEnd == std::string_view::npos ? record.size() : lastEnd;
    }

    // Field n, trimmed; empty past the end of the record.
    std::string_view operator[](int n) const {
        // The arrays hold no set values from count_ on, so this test must come before they are
        // read.
        if (n >= count_)
            return {};
        size_t start = starts_[n];
        size_t end = ends_[n];
        while (start < end && IsBlank(record_[start]))
            ++start;
        while (end > start && IsBlank(record_[end - 1]))
            --end;
        // The result is a view into the record, so it is valid only as long as the record's text
        // is.
        return record_.substr(start, end - start);
    }

private:
    std::string_view record_;
    std::array<size_t, ItemFieldCount> starts_;
    std::array<size_t, ItemFieldCount> ends_;
    int count_ = 1;
};

// Whether the properties hold "anti-" followed by the keyword. An empty keyword is no choice.
bool HasAntiFlag(std::string_view properties, std::string_view keyword) {
    // An empty keyword would equal the empty text after any "anti-" and so rule out every item
    // with such a flag.
    if (keyword.empty())
        return false;
    constexpr std::string_view Anti = "anti-";
    for (size_t at = properties.find(Anti); at != std::string_view::npos;
         at = properties.find(Anti, at + 1)) {
        // Only the keyword's own length is compared, so a keyword also matches a longer word that
        // begins with it. Later flags are tried when this one differs.
        if (properties.substr(at + Anti.size(), keyword.size()) == keyword)
            return true;
    }
    return false;
}

bool IsHeldType(std::string_view type) {
    for (std::string_view held : HeldTypes)
        if (type == held)
            return true;
    return false;
}

bool TypeMatches(std::string_view wanted, std::string_view type) {
    // "hold" stands for all the held types as well as for a type of that very name; any other
    // choice must equal the type exactly.
    return wanted == type || (wanted == "hold" && IsHeldType(type));
}

// Whether the text, lower-cased (A to Z), contains the already lower-cased search text.
bool LowerCaseContains(std::string_view text, std::string_view lowerSearch) {
    if (lowerSearch.size() > text.size())
        return false;
    // The loop condition keeps text[start + i] inside the text. Only the text is lower-cased here,
    // so a capital in the search text would never match.
    for (size_t start = 0; start + lowerSearch.size() <= text.size(); ++start) {
        size_t i = 0;
        while (i < lowerSearch.size() && LowerCaseAZ(text[start + i]) == lowerSearch[i])
            ++i;
        if (i == lowerSearch.size())
            return true;
    }
    return false;
}

} // namespace

bool IsWarriorKind(std::string_view classKeyword) {
    // With no class chosen the wider limits of a warrior apply, so an unset class doesn't hide
    // heavy items.
    return classKeyword == "warrior" || classKeyword == "~" || classKeyword.empty();
}

bool ItemMatchesFilter(const FilterCriteria& criteria, std::string_view record) {
    const RecordFields fields(record);
    const std::string_view type = fields[FieldType];
    const std::string_view properties = fields[FieldProperties];
    const int weight = IntegerOrZero(fields[FieldWgt]);
    // Used by both weight tests: a weapon of weight 50 passes for a warrior kind and fails for the
    // others, while one of 70 fails for both.
    const bool warriorKind = IsWarriorKind(criteria.ClassKeyword);

    // 1. Class and alignment restriction.
    if (HasAntiFlag(properties, criteria.ClassKeyword) ||
        HasAntiFlag(properties, criteria.AlignKeyword))
        return false;
    // 2. Heavy items.
    if (weight >= HeavyItemWeight && !warriorKind)
        return false;
    // 3. In-game only.
    if (criteria.InGameOnly && Contains(properties, "not_in_game"))
        return false;
    // 4. Magic.
    if (!criteria.MagicChoice.empty() &&
        Contains(properties, "magic") != (criteria.MagicChoice == "Magic"))
        return false;
    // 5. Weapon weight.
    if (type == "*" &&
        (weight > WarriorWeaponWeight || (weight > LightWeaponWeight && !warriorKind)))
        return false;
    // 6. Item type.
    if (!criteria.ItemType.empty() && !TypeMatches(criteria.ItemType, type))
        return false;
    // 7. Maximum level.
    if (criteria.MaxLevel != 0 && IntegerOrZero(fields[FieldLv]) > criteria.MaxLevel)
        return false;
    // 8. Minimums, DR to CH.
    for (size_t i = 0; i < Minimums.size(); ++i) {
        // A minimum of 0 means no test, so items with a negative value pass it; a minimum of -5
        // does test, and refuses -6.
        const int minimum = criteria.*Minimums[i];
        if (minimum != 0 && IntegerOrZero(fields[FieldDR + i]) < minimum)
            return false;
    }
    // 9. Name.
    if (!criteria.NameText.empty() && !LowerCaseContains(fields[FieldName], criteria.NameText))
        return false;
    // 10. Other.
    if (!criteria.OtherText.empty() && !LowerCaseContains(fields[FieldOther], criteria.OtherText))
        return false;
    return true;
}
