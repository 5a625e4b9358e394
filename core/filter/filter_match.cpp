#include "core/filter/filter_match.h"

#include "core/filter/stat_minimums.h"
#include "core/store/item_record.h"
#include "core/store/record_fields.h"
#include "core/base/text.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int HeavyItemWeight = 400;
constexpr int WarriorWeaponWeight = 60;
constexpr int LightWeaponWeight = 35;

constexpr std::array<std::string_view, 6> HeldTypes = {"staff",  "wand", "potion",
                                                       "scroll", "pill", "salve"};

// The fields of one record, found in one pass and trimmed only when asked for.
class RecordFields {
public:
    explicit RecordFields(std::string_view record) { SplitRecordFields(record, fields_); }

    // Field n, trimmed; empty past the end of the record.
    std::string_view operator[](int n) const { return TrimView(fields_[n]); }

private:
    RecordFieldViews fields_;
};

// "anti-" and the keyword: the property that forbids an item to the class or alignment. An
// empty keyword is no choice and asks for no test.
std::string AntiFlagOf(std::string_view keyword) {
    return keyword.empty() ? std::string() : "anti-" + std::string(keyword);
}

bool NeedleAt(std::string_view text, size_t at, std::string_view needle) {
    size_t matched = 0;
    while (matched < needle.size() && text[at + matched] == needle[matched])
        ++matched;
    return matched == needle.size();
}

// A search for the short texts of a record's fields: sixteen places at a time are tested for
// the needle's first two characters, and only those places are compared whole.
bool ContainsText(std::string_view text, std::string_view needle) {
    if (needle.empty() || needle.size() > text.size())
        return needle.empty();
    const size_t last = text.size() - needle.size();
    size_t at = 0;
#if defined(__SSE2__)
    if (needle.size() >= 2) {
        const __m128i first = _mm_set1_epi8(needle[0]);
        const __m128i second = _mm_set1_epi8(needle[1]);
        for (; at + 17 <= text.size() && at <= last; at += 16) {
            const auto* block = reinterpret_cast<const __m128i*>(text.data() + at);
            const __m128i here = _mm_loadu_si128(block);
            const __m128i next =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at + 1));
            auto candidates = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_and_si128(_mm_cmpeq_epi8(here, first), _mm_cmpeq_epi8(next, second))));
            for (; candidates != 0; candidates &= candidates - 1) {
                const size_t place = at + static_cast<size_t>(__builtin_ctz(candidates));
                if (place <= last && NeedleAt(text, place, needle))
                    return true;
            }
        }
    }
#endif
    for (; at <= last; ++at)
        if (NeedleAt(text, at, needle))
            return true;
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

} // namespace

bool IsWarriorKind(std::string_view classKeyword) {
    return classKeyword == "warrior" || classKeyword == "~" || classKeyword.empty();
}

FilterMatcher::FilterMatcher(const FilterCriteria& criteria)
    : criteria_(criteria), classFlag_(AntiFlagOf(criteria.ClassKeyword)),
      alignFlag_(AntiFlagOf(criteria.AlignKeyword)),
      warriorKind_(IsWarriorKind(criteria.ClassKeyword)) {}

bool FilterMatcher::Matches(std::string_view record) const {
    const RecordFields fields(record);
    const std::string_view type = fields[FieldType];
    const std::string_view properties = fields[FieldProperties];
    const int weight = IntegerOrZero(fields[FieldWgt]);

    // 1. Class and alignment restriction.
    if ((!classFlag_.empty() && ContainsText(properties, classFlag_)) ||
        (!alignFlag_.empty() && ContainsText(properties, alignFlag_)))
        return false;
    // 2. Heavy items.
    if (weight >= HeavyItemWeight && !warriorKind_)
        return false;
    // 3. In-game only.
    if (criteria_.InGameOnly && ContainsText(properties, "not_in_game"))
        return false;
    // 4. Magic.
    if (!criteria_.MagicChoice.empty() &&
        ContainsText(properties, "magic") != (criteria_.MagicChoice == "Magic"))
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

bool ItemMatchesFilter(const FilterCriteria& criteria, std::string_view record) {
    return FilterMatcher(criteria).Matches(record);
}
