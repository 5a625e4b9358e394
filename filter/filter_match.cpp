#include "filter/filter_match.h"

#include "store/item_record.h"
#include "store/text.h"

#include <array>

namespace {

constexpr int HeavyItemWeight = 400;
constexpr int WarriorWeaponWeight = 60;
constexpr int LightWeaponWeight = 35;

constexpr std::array<std::string_view, 6> HeldTypes = {"staff",  "wand", "potion",
                                                       "scroll", "pill", "salve"};

constexpr std::array<int FilterCriteria::*, 10> Minimums = {
    &FilterCriteria::MinDR, &FilterCriteria::MinHP, &FilterCriteria::MinMP, &FilterCriteria::MinST,
    &FilterCriteria::MinDE, &FilterCriteria::MinCO, &FilterCriteria::MinIN, &FilterCriteria::MinWI,
    &FilterCriteria::MinLK, &FilterCriteria::MinCH,
};

// The 23 trimmed fields of a record, split once.
std::array<std::string_view, ItemFieldCount> SplitFields(std::string_view record) {
    std::array<std::string_view, ItemFieldCount> fields;
    for (std::string_view& field : fields) {
        const size_t bar = record.find('|');
        field = TrimView(record.substr(0, bar));
        record.remove_prefix(bar == std::string_view::npos ? record.size() : bar + 1);
    }
    return fields;
}

// Whether the properties hold "anti-" followed by the keyword. An empty keyword is no choice.
bool HasAntiFlag(std::string_view properties, std::string_view keyword) {
    if (keyword.empty())
        return false;
    constexpr std::string_view Anti = "anti-";
    for (size_t at = properties.find(Anti); at != std::string_view::npos;
         at = properties.find(Anti, at + 1)) {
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
    return wanted == type || (wanted == "hold" && IsHeldType(type));
}

// Whether the text, lower-cased (A to Z), contains the already lower-cased search text.
bool LowerCaseContains(std::string_view text, std::string_view lowerSearch) {
    if (lowerSearch.size() > text.size())
        return false;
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
    return classKeyword == "warrior" || classKeyword == "~" || classKeyword.empty();
}

bool ItemMatchesFilter(const FilterCriteria& criteria, std::string_view record) {
    const auto fields = SplitFields(record);
    const std::string_view type = fields[FieldType];
    const std::string_view properties = fields[FieldProperties];
    const int weight = IntegerOrZero(fields[FieldWgt]);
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
