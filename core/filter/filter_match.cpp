#include "core/filter/filter_match.h"

#include "core/base/text.h"
#include "core/filter/stat_minimums.h"
#include "core/store/item_record.h"

#include <array>

namespace {

constexpr int HeavyItemWeight = 400;
constexpr int WarriorWeaponWeight = 60;
constexpr int LightWeaponWeight = 35;

constexpr std::array<std::string_view, 6> HeldTypes = {"staff",  "wand", "potion",
                                                       "scroll", "pill", "salve"};

const TextMarker NotInGameFlag("not_in_game");
const TextMarker MagicFlag("magic");

// The fields of one record, found in one pass, trimmed only when asked for.
class RecordFields {
public:
    explicit RecordFields(const RecordFieldViews& fields) : fields_(fields) {}

    // Field n, trimmed; empty past the end of the record.
    std::string_view operator[](int n) const { return TrimView(fields_[n]); }

private:
    const RecordFieldViews& fields_;
};

// "anti-" and the keyword: the property that forbids an item to the class or alignment. An
// empty keyword is no choice and asks for no test.
std::string AntiFlagOf(std::string_view keyword) {
    return keyword.empty() ? std::string() : "anti-" + std::string(keyword);
}

// Whether the properties hold the flag; an empty flag asks for no test.
bool HasFlag(std::string_view properties, const TextMarker& flag) {
    return flag.size() != 0 && flag.IsIn(properties);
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

} // namespace

bool IsWarriorKind(std::string_view classKeyword) {
    return classKeyword == "warrior" || classKeyword == "~" || classKeyword.empty();
}

FilterMatcher::FilterMatcher(const FilterCriteria& criteria)
    : criteria_(criteria), classFlag_(AntiFlagOf(criteria.ClassKeyword)),
      alignFlag_(AntiFlagOf(criteria.AlignKeyword)),
      warriorKind_(IsWarriorKind(criteria.ClassKeyword)) {}

bool FilterMatcher::Matches(std::string_view record) const {
    RecordFieldViews fields;
    SplitRecordFields(record, fields);
    return Matches(fields);
}

bool FilterMatcher::Matches(const RecordFieldViews& record) const {
    const RecordFields fields(record);
    const std::string_view type = fields[FieldType];
    const std::string_view properties = fields[FieldProperties];
    const int weight = IntegerOrZero(fields[FieldWgt]);

    // 1. Class and alignment restriction.
    if (HasFlag(properties, classFlag_) || HasFlag(properties, alignFlag_))
        return false;
    // 2. Heavy items.
    if (weight >= HeavyItemWeight && !warriorKind_)
        return false;
    // 3. In-game only.
    if (criteria_.InGameOnly && NotInGameFlag.IsIn(properties))
        return false;
    // 4. Magic.
    if (!criteria_.MagicChoice.empty() &&
        MagicFlag.IsIn(properties) != (criteria_.MagicChoice == "Magic"))
        return false;
    // 5. Weapon weight.
    if (type == "*" &&
        (weight > WarriorWeaponWeight || (weight > LightWeaponWeight && !warriorKind_)))
        return false;
    // 6. Item type.
    if (!criteria_.ItemType.empty() && !TypeMatches(criteria_.ItemType, type))
        return false;
    // 7. Maximum level.
    if (criteria_.MaxLevel != 0 && IntegerOrZero(fields[FieldLv]) > criteria_.MaxLevel)
        return false;
    // 8. Minimums, DR to CH.
    for (const StatMinimum& stat : StatMinimums) {
        const int minimum = criteria_.*stat.Minimum;
        if (minimum != 0 && IntegerOrZero(fields[stat.Field]) < minimum)
            return false;
    }
    // 9. Name.
    if (!criteria_.NameText.empty() && !ContainsLowerCased(fields[FieldName], criteria_.NameText))
        return false;
    // 10. Other.
    if (!criteria_.OtherText.empty() &&
        !ContainsLowerCased(fields[FieldOther], criteria_.OtherText))
        return false;
    return true;
}
