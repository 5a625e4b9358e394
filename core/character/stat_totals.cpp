#include "core/character/stat_totals.h"

#include <algorithm>
#include <optional>

#include "core/base/text.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"
#include "core/store/item_summary.h"
#include "core/store/record_fields.h"

namespace {

enum Stat { ST, DE, CO, IN, WI, LK, CH };

// The statistic whose limit is 25 for each class, by class index; 20 for the others.
constexpr std::array<Stat, 10> ClassTopStat = {IN, WI, DE, ST, DE, WI, ST, WI, ST, IN};

// The lowest value of a statistic that counts.
constexpr int LowestCountingStat = 3;

// Hit-roll and damage-roll bonus by strength, for strength 3 to 25.
constexpr int WeakestStrength = 3;
constexpr std::array<int, 23> StrengthHitBonus = {
    -3, -2, -2, -1, -1,     // ST 3 to 7
    0,  0,  0,  0,  0,  0,  // ST 8 to 13
    0,  1,  1,  2,  2,  3,  // ST 14 to 19
    3,  4,  5,  6,  8,  10, // ST 20 to 25
};
constexpr std::array<int, 23> StrengthDamBonus = {
    -1, -1, -1, 0, 0,      // ST 3 to 7
    0,  0,  0,  0, 0,  0,  // ST 8 to 13
    1,  1,  2,  3, 4,  5,  // ST 14 to 19
    6,  7,  7,  8, 10, 12, // ST 20 to 25
};

// What the words of an item's Other field feed, by the keyword they begin with. The five
// saving throws come first: they number the saving-throw sums.
enum class Feeds {
    SvSp,
    SvBr,
    SvPo,
    SvPa,
    SvRo,
    Resistances,
    Susceptibilities,
    Immunities,
    Effects
};
constexpr int SavingThrowCount = 5;

struct AffectKeyword {
    std::string_view keyword;
    Feeds feeds;
};

// Compared with case; none is the beginning of another.
constexpr std::array<AffectKeyword, 40> AffectKeywords = {{
    {"SvSp", Feeds::SvSp},
    {"SvBr", Feeds::SvBr},
    {"SvPo", Feeds::SvPo},
    {"SvPa", Feeds::SvPa},
    {"SvRo", Feeds::SvRo},
    {"Res", Feeds::Resistances},
    {"Sus", Feeds::Susceptibilities},
    {"Imm", Feeds::Immunities},
    {"blind", Feeds::Effects},
    {"invisible", Feeds::Effects},
    {"detect_evil", Feeds::Effects},
    {"detect_invis", Feeds::Effects},
    {"detect_magic", Feeds::Effects},
    {"detect_hidden", Feeds::Effects},
    {"hold", Feeds::Effects},
    {"sanctuary", Feeds::Effects},
    {"faerie_fire", Feeds::Effects},
    {"infrared", Feeds::Effects},
    {"curse", Feeds::Effects},
    {"_flaming", Feeds::Effects},
    {"poison", Feeds::Effects},
    {"protect", Feeds::Effects},
    {"_paralysis", Feeds::Effects},
    {"sneak", Feeds::Effects},
    {"hide", Feeds::Effects},
    {"sleep", Feeds::Effects},
    {"charm", Feeds::Effects},
    {"flying", Feeds::Effects},
    {"pass_door", Feeds::Effects},
    {"floating", Feeds::Effects},
    {"truesight", Feeds::Effects},
    {"detect_traps", Feeds::Effects},
    {"scrying", Feeds::Effects},
    {"fireshield", Feeds::Effects},
    {"shockshield", Feeds::Effects},
    {"iceshield", Feeds::Effects},
    {"aqua_breath", Feeds::Effects},
    {"contagious", Feeds::Effects},
    {"acidmist", Feeds::Effects},
    {"venomshield", Feeds::Effects},
}};

// The numeric fields of a slot's item, in the order they enter its bonus text, with their
// labels; each value goes to the total of its field.
struct BonusField {
    ItemField field;
    std::string_view label;
};
constexpr std::array<BonusField, 11> BonusFields = {{
    {FieldHR, " HR"},
    {FieldDR, " DR"},
    {FieldHP, " HP"},
    {FieldMP, " MP"},
    {FieldST, " ST"},
    {FieldDE, " DE"},
    {FieldCO, " CO"},
    {FieldIN, " IN"},
    {FieldWI, " WI"},
    {FieldLK, " LK"},
    {FieldCH, " CH"},
}};

// Everything the slots add up, for one computation.
struct RunningTotals {
    std::array<long long, ItemFieldCount> fields{}; // by item field, HR to CH
    std::array<long long, SavingThrowCount> savingThrows{};
    std::string resistances, susceptibilities, immunities, effects;

    long long StatTotal(Stat stat) const { return fields[FieldST + static_cast<int>(stat)]; }
    long long& SavingThrow(Feeds save) { return savingThrows[static_cast<int>(save)]; }
};

// Takes one word of an item's Other field into the slot's bonus text and the totals.
void TakeWord(std::string_view word, std::string& text, RunningTotals& totals) {
    for (const AffectKeyword& keyword : AffectKeywords) {
        if (!word.starts_with(keyword.keyword))
            continue;
        text.append(" ").append(word);
        const auto addToList = [&](std::string& list) {
            if (!Contains(list, word))
                list.append(word).append("\r");
        };
        switch (keyword.feeds) {
        case Feeds::Resistances:
            addToList(totals.resistances);
            break;
        case Feeds::Susceptibilities:
            addToList(totals.susceptibilities);
            break;
        case Feeds::Immunities:
            addToList(totals.immunities);
            break;
        case Feeds::Effects: {
            const std::string entry = std::string(word) + "\r";
            if (!Contains(totals.effects, entry))
                totals.effects += entry;
            break;
        }
        case Feeds::SvSp:
        case Feeds::SvBr:
        case Feeds::SvPo:
        case Feeds::SvPa:
        case Feeds::SvRo:
            totals.SavingThrow(keyword.feeds) += ParseSignedTail(word);
            break;
        }
    }
}

// One slot whose item was found: the record's numbers and words go into the totals; returns
// the slot's bonus text.
std::string TakeSlotItem(std::string_view record, RunningTotals& totals) {
    std::string text;
    for (const BonusField& bonus : BonusFields)
        totals.fields[bonus.field] += AppendStat(record, text, bonus.field, bonus.label, "+");

    // Words are separated by single spaces; two in a row give an empty word.
    std::string_view other = GetFieldView(record, FieldOther);
    while (!other.empty()) {
        const size_t space = other.find(' ');
        TakeWord(other.substr(0, space), text, totals);
        other = space == std::string_view::npos ? std::string_view() : other.substr(space + 1);
    }

    if (!text.empty())
        text.erase(0, 1); // the space that begins every part
    return text;
}

// The strength that looks up the bonuses: the ST total within 3..limit.
size_t StrengthIndex(long long strength, int limit) {
    if (strength > limit)
        strength = limit;
    else if (strength < WeakestStrength)
        strength = WeakestStrength;
    return static_cast<size_t>(strength - WeakestStrength);
}

// What the slots added, without the base statistics.
ItemSums SumsOf(const RunningTotals& totals, const BaseStats& base) {
    ItemSums sums{};
    for (int stat = 0; stat < BaseStatCount; ++stat)
        sums[TotalST + stat] = totals.fields[FieldST + stat] - base[stat];
    sums[TotalHR] = totals.fields[FieldHR];
    sums[TotalDR] = totals.fields[FieldDR];
    sums[TotalHP] = totals.fields[FieldHP];
    sums[TotalMP] = totals.fields[FieldMP];
    for (int save = 0; save < SavingThrowCount; ++save)
        sums[TotalSvSp + save] = totals.savingThrows[save];
    return sums;
}

// The bonus text of a slot whose item is not in the item list.
constexpr char NotFoundMarker = '?';

// A result label's text: its label, then the value's text.
std::string Labelled(std::string_view label, const std::string& value) {
    return std::string(label).append(value);
}

} // namespace

StatTotals RecalculateStats(int classIndex, const BaseStats& base, const SlotItemNames& slots,
                            const ItemList& items) {
    // 1. The statistics start at the base values, every other sum at 0, the lists empty.
    RunningTotals totals;
    for (int stat = 0; stat < BaseStatCount; ++stat)
        totals.fields[FieldST + stat] = base[stat];
    const BaseStats limits = ClassStatCaps(classIndex);

    // 2. Each slot's item, looked up under the slot's type.
    StatTotals result;
    for (int row = 0; row < EquipmentSlotCount; ++row) {
        const std::string& name = slots[row];
        if (name.empty())
            continue;
        const int index = items.FindItem(SlotItemType(row), name);
        if (index < 0) {
            result.SlotBonusTexts[row] = std::string(1, NotFoundMarker);
            continue;
        }
        result.SlotBonusTexts[row] = TakeSlotItem(items.At(index), totals);
    }

    // 3. The strength that looks up the bonuses, within 3..25.
    const size_t strengthIndex = StrengthIndex(totals.StatTotal(ST), limits[ST]);

    // 4. The labels.
    result.ResultST = Labelled("ST=", FormatStatWithCap(totals.StatTotal(ST), limits[ST]));
    result.ResultDE = Labelled("DE=", FormatStatWithCap(totals.StatTotal(DE), limits[DE]));
    result.ResultCO = Labelled("CO=", FormatStatWithCap(totals.StatTotal(CO), limits[CO]));
    result.ResultIN = Labelled("IN=", FormatStatWithCap(totals.StatTotal(IN), limits[IN]));
    result.ResultWI = Labelled("WI=", FormatStatWithCap(totals.StatTotal(WI), limits[WI]));
    result.ResultLK = Labelled("LK=", FormatStatWithCap(totals.StatTotal(LK), limits[LK]));
    result.ResultCH = Labelled("CH=", FormatStatWithCap(totals.StatTotal(CH), limits[CH]));
    result.ResultHR =
        "HR=" + std::to_string(totals.fields[FieldHR] + StrengthHitBonus[strengthIndex] + 2);
    result.ResultDR =
        "DR=" + std::to_string(totals.fields[FieldDR] + StrengthDamBonus[strengthIndex]);
    result.ResultSvSp = Labelled("SvSp", FormatSigned(totals.SavingThrow(Feeds::SvSp)));
    result.ResultSvBr = Labelled("SvBr", FormatSigned(totals.SavingThrow(Feeds::SvBr)));
    result.ResultSvPo = Labelled("SvPo", FormatSigned(totals.SavingThrow(Feeds::SvPo)));
    result.ResultSvPa = Labelled("SvPa", FormatSigned(totals.SavingThrow(Feeds::SvPa)));
    result.ResultSvRo = Labelled("SvRo", FormatSigned(totals.SavingThrow(Feeds::SvRo)));
    result.ResultHP = Labelled("HP=base", FormatSigned(totals.fields[FieldHP]));
    result.ResultMP = Labelled("MP=base", FormatSigned(totals.fields[FieldMP]));
    result.ResultAffects =
        totals.resistances + totals.susceptibilities + totals.immunities + totals.effects;
    result.Values = CountedTotals(classIndex, base, SumsOf(totals, base));
    return result;
}

BaseStats ClassStatCaps(int classIndex) {
    BaseStats caps;
    caps.fill(20);
    if (classIndex >= 0 && classIndex < static_cast<int>(ClassTopStat.size()))
        caps[ClassTopStat[classIndex]] = 25;
    return caps;
}

ItemSums ItemBonusSums(std::string_view record) {
    RecordFieldViews fields;
    SplitRecordFields(record, fields);
    return ItemBonusSums(fields);
}

ItemSums ItemBonusSums(const RecordFieldViews& fields) {
    ItemSums sums{};
    const auto field = [&](ItemField n) { return IntegerOrZero(TrimView(fields[n])); };
    for (int stat = 0; stat < BaseStatCount; ++stat)
        sums[TotalST + stat] = field(static_cast<ItemField>(FieldST + stat));
    sums[TotalHR] = field(FieldHR);
    sums[TotalDR] = field(FieldDR);
    sums[TotalHP] = field(FieldHP);
    sums[TotalMP] = field(FieldMP);

    // The saving-throw words of Other, split as RecalculateStats splits them.
    std::string_view other = TrimView(fields[FieldOther]);
    while (!other.empty()) {
        const size_t space = other.find(' ');
        const std::string_view word = other.substr(0, space);
        for (int save = 0; save < SavingThrowCount; ++save)
            if (word.starts_with(AffectKeywords[save].keyword))
                sums[TotalSvSp + save] += ParseSignedTail(word);
        other = space == std::string_view::npos ? std::string_view() : other.substr(space + 1);
    }
    return sums;
}

TotalValues CountedTotals(int classIndex, const BaseStats& base, const ItemSums& sums) {
    const BaseStats limits = ClassStatCaps(classIndex);
    TotalValues values = sums;
    for (int stat = 0; stat < BaseStatCount; ++stat)
        values[TotalST + stat] = std::clamp<long long>(base[stat] + sums[TotalST + stat],
                                                       LowestCountingStat, limits[stat]);
    const long long strength = base[ST] + sums[TotalST];
    values[TotalHR] += StrengthHitBonusOf(strength, limits[ST]) + 2;
    values[TotalDR] += StrengthDamBonusOf(strength, limits[ST]);
    return values;
}

int StrengthHitBonusOf(long long strength, int limit) {
    return StrengthHitBonus[StrengthIndex(strength, limit)];
}

int StrengthDamBonusOf(long long strength, int limit) {
    return StrengthDamBonus[StrengthIndex(strength, limit)];
}

std::string FormatStatWithCap(long long value, int limit) {
    if (value < 3)
        return std::string("3(").append(std::to_string(value)).append(")");
    if (value > limit)
        return std::to_string(limit) + "(" + std::to_string(value) + ")";
    return std::to_string(value);
}

std::string FormatSigned(long long value) {
    std::string text = value >= 0 ? "+" : "";
    return text.append(std::to_string(value));
}

long long ParseSignedTail(std::string_view word) {
    std::string_view rest = word.substr(std::min<size_t>(4, word.size()));
    const long long sign = !rest.empty() && rest.front() == '+' ? 1 : -1;
    if (!rest.empty())
        rest.remove_prefix(1);
    const std::optional<int32_t> number = ParseInteger(rest);
    return number ? sign * *number : sign;
}
