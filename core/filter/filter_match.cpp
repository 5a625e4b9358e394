#include "core/filter/filter_match.h"

#include "core/base/text.h"
#include "core/filter/stat_minimums.h"
#include "core/store/item_record.h"
#include "core/store/record_field_finder.h"

#include <algorithm>
#include <array>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int HeavyItemWeight = 400;
constexpr int WarriorWeaponWeight = 60;
constexpr int LightWeaponWeight = 35;

constexpr std::array<std::string_view, 6> HeldTypes = {"staff",  "wand", "potion",
                                                       "scroll", "pill", "salve"};

const FilterMatcher::Flag NotInGameFlag("not_in_game");
const FilterMatcher::Flag MagicFlag("magic");

// Whether the text, lower-cased (A to Z), holds the lower-cased search text.
bool HoldsLowerCased(std::string_view text, const TextMarker& lowerSearch);

// The rules read a record through one of the classes below: its trimmed type, the numbers of
// its fields, whether its properties hold a flag, and whether a lower-cased field holds a
// lower-cased text. TextsLast tells whether the texts cost more to test than the rest.

// The fields of a record split already. Any flag may be in its properties.
class SplitFields {
public:
    static constexpr bool TextsLast = false;
    explicit SplitFields(const RecordFieldViews& fields) : fields_(fields) {}
    std::string_view Type() const { return Trimmed(FieldType); }
    int32_t Integer(int n) const { return IntegerOrZero(Trimmed(n)); }
    bool HoldsFlag(const FilterMatcher::Flag& flag) const {
        return flag.marker.IsIn(Trimmed(FieldProperties));
    }
    bool HoldsText(int n, const TextMarker& lowerSearch) const {
        return HoldsLowerCased(Trimmed(n), lowerSearch);
    }

private:
    std::string_view Trimmed(int n) const { return TrimView(fields_[n]); }
    const RecordFieldViews& fields_;
};

// The fields of a record, found as they are asked for. A flag that the record does not hold
// after the fields before the properties read so far is not in its properties, and most
// records hold few of the flags looked for.
class FoundFields {
public:
    static constexpr bool TextsLast = false;
    explicit FoundFields(std::string_view record) : record_(record), finder_(record) {}
    std::string_view Type() { return Trimmed(FieldType); }
    int32_t Integer(int n) { return IntegerOrZero(Trimmed(n)); }
    bool HoldsFlag(const FilterMatcher::Flag& flag) {
        if (!flag.marker.IsIn(record_.substr(propertiesFrom_)))
            return false;
        if (!propertiesFound_) {
            properties_ = Trimmed(FieldProperties);
            propertiesFound_ = true;
        }
        return flag.marker.IsIn(properties_);
    }
    bool HoldsText(int n, const TextMarker& lowerSearch) {
        return HoldsLowerCased(Trimmed(n), lowerSearch);
    }

private:
    std::string_view Trimmed(int n) {
        const std::string_view field = finder_[n];
        if (n < FieldProperties)
            propertiesFrom_ = static_cast<size_t>(field.data() + field.size() - record_.data());
        return TrimView(field);
    }

    std::string_view record_;
    RecordFieldFinder finder_;
    size_t propertiesFrom_ = 0; // where the properties may begin at the earliest
    std::string_view properties_;
    bool propertiesFound_ = false;
};

// A record of a FilterIndex: what the index does not hold is read from the record's text.
class IndexedFields {
public:
    static constexpr bool TextsLast = true;
    IndexedFields(const FilterIndex& index, size_t i) : index_(index), i_(i) {}
    std::string_view Type() const { return index_.Type(i_); }
    int32_t Integer(int n) {
        return FilterIndex::HoldsInteger(n) ? index_.Integer(n, i_) : Text().Integer(n);
    }
    bool HoldsFlag(const FilterMatcher::Flag& flag) {
        return flag.indexBit >= 0 ? (index_.FlagBits(i_) >> flag.indexBit & 1) != 0
                                  : Text().HoldsFlag(flag);
    }
    bool HoldsText(int n, const TextMarker& lowerSearch) {
        return n == FieldName || n == FieldOther ? lowerSearch.IsIn(index_.LowerCased(n, i_))
                                                 : Text().HoldsText(n, lowerSearch);
    }

private:
    FoundFields& Text() {
        if (!text_)
            text_.emplace(index_.Record(i_));
        return *text_;
    }

    const FilterIndex& index_;
    size_t i_;
    std::optional<FoundFields> text_;
};

// "anti-" and the keyword: the property that forbids an item to the class or alignment. An
// empty keyword is no choice and asks for no test.
std::string AntiFlagOf(std::string_view keyword) {
    return keyword.empty() ? std::string() : "anti-" + std::string(keyword);
}

// The alignment's flag, unless the class's flag tests the same already.
std::string AlignFlagOf(const FilterCriteria& criteria) {
    const std::string flag = AntiFlagOf(criteria.AlignKeyword);
    return flag == AntiFlagOf(criteria.ClassKeyword) ? std::string() : flag;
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

#if defined(__SSE2__)
// Lower-cases (A to Z) the sixteen bytes at `text` into `lowered`.
void LowerCaseAZ16(const char* text, char* lowered) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    // Bytes from 128 on compare as negative, so as no capital.
    const __m128i capitals = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('A' - 1)),
                                           _mm_cmplt_epi8(bytes, _mm_set1_epi8('Z' + 1)));
    const __m128i result = _mm_or_si128(bytes, _mm_and_si128(capitals, _mm_set1_epi8(0x20)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lowered), result);
}
#endif

// Lower-cases (A to Z) the text into `lowered`, which has room for it: sixteen bytes at a time
// where the text has them, the last sixteen overlapping those before.
void LowerCaseAZInto(std::string_view text, char* lowered) {
#if defined(__SSE2__)
    if (text.size() >= 16) {
        for (size_t at = 0;; at = std::min(at + 16, text.size() - 16)) {
            LowerCaseAZ16(text.data() + at, lowered + at);
            if (at + 16 == text.size())
                return;
        }
    }
#endif
    for (size_t i = 0; i < text.size(); ++i)
        lowered[i] = LowerCaseAZ(text[i]);
}

bool HoldsLowerCased(std::string_view text, const TextMarker& lowerSearch) {
    char lowered[256];
    if (text.size() > sizeof lowered)
        return lowerSearch.IsIn(LowerCaseAZ(text));
    LowerCaseAZInto(text, lowered);
    return lowerSearch.IsIn(std::string_view(lowered, text.size()));
}

} // namespace

bool IsWarriorKind(std::string_view classKeyword) {
    return classKeyword == "warrior" || classKeyword == "~" || classKeyword.empty();
}

FilterMatcher::FilterMatcher(const FilterCriteria& criteria)
    : criteria_(criteria), classFlag_(AntiFlagOf(criteria.ClassKeyword)),
      alignFlag_(AlignFlagOf(criteria)), nameText_(criteria.NameText),
      nameSearchText_(criteria.NameSearchText), otherText_(criteria.OtherText),
      warriorKind_(IsWarriorKind(criteria.ClassKeyword)),
      wantsMagic_(criteria.MagicChoice == "Magic") {
    for (const StatMinimum& stat : StatMinimums)
        if (criteria.*stat.Minimum != 0)
            minimums_.push_back({stat.Field, criteria.*stat.Minimum});
}

bool FilterMatcher::Matches(std::string_view record) const {
    FoundFields fields(record);
    return MatchesFields(fields);
}

bool FilterMatcher::Matches(const RecordFieldViews& record) const {
    SplitFields fields(record);
    return MatchesFields(fields);
}

bool FilterMatcher::Matches(const FilterIndex& index, size_t i) const {
    IndexedFields fields(index, i);
    return MatchesFields(fields);
}

FilterMatcher::Flag::Flag(std::string_view flag)
    : marker(flag), indexBit(flag.empty() ? -1 : FilterIndex::FlagBit(flag)) {}

// Each rule excludes a record on its own, so the rules are tested in the order of what they
// cost: on a record's text, the order of the fields they read, so that a record is mostly
// excluded before the fields at its end are looked for; on an index, the texts last.
template <typename Fields> bool FilterMatcher::MatchesFields(Fields& fields) const {
    const std::string_view type = fields.Type();
    // 6. Item type.
    if (!criteria_.ItemType.empty() && !TypeMatches(criteria_.ItemType, type))
        return false;
    // 9. Name.
    const auto namePasses = [&] {
        return (nameText_.size() == 0 || fields.HoldsText(FieldName, nameText_)) &&
               (nameSearchText_.size() == 0 || fields.HoldsText(FieldName, nameSearchText_));
    };
    if (!Fields::TextsLast && !namePasses())
        return false;
    // 7. Maximum level; 8. Minimums.
    if (!StatsPass(fields))
        return false;
    // 2. Heavy items; 5. Weapon weight.
    if (!WeightPasses(fields, type))
        return false;
    // 1. Class and alignment restriction; 3. In-game only; 4. Magic.
    if (!PropertiesPass(fields))
        return false;
    if (Fields::TextsLast && !namePasses())
        return false;
    // 10. Other.
    return otherText_.size() == 0 || fields.HoldsText(FieldOther, otherText_);
}

template <typename Fields> bool FilterMatcher::StatsPass(Fields& fields) const {
    if (criteria_.MaxLevel != 0 && fields.Integer(FieldLv) > criteria_.MaxLevel)
        return false;
    for (const Minimum& minimum : minimums_)
        if (fields.Integer(minimum.field) < minimum.value)
            return false;
    return true;
}

template <typename Fields>
bool FilterMatcher::WeightPasses(Fields& fields, std::string_view type) const {
    const bool weapon = type == "*";
    if (warriorKind_ && !weapon)
        return true;
    const int weight = fields.Integer(FieldWgt);
    if (weight >= HeavyItemWeight && !warriorKind_)
        return false;
    return !weapon ||
           (weight <= WarriorWeaponWeight && (weight <= LightWeaponWeight || warriorKind_));
}

template <typename Fields> bool FilterMatcher::PropertiesPass(Fields& fields) const {
    if ((classFlag_.marker.size() != 0 && fields.HoldsFlag(classFlag_)) ||
        (alignFlag_.marker.size() != 0 && fields.HoldsFlag(alignFlag_)))
        return false;
    if (criteria_.InGameOnly && fields.HoldsFlag(NotInGameFlag))
        return false;
    return criteria_.MagicChoice.empty() || fields.HoldsFlag(MagicFlag) == wantsMagic_;
}
