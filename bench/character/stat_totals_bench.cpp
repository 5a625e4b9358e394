// RecalculateStats with all 27 slots filled against 100,000 items, the work of one change of a
// statistic in the character view, beside the 27 FindItem calls it makes. Goal: well within
// one frame (16 ms), so that holding down a spin edit's arrow keeps up.
#include "bench_data.h"

#include "core/character/stat_totals.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"

#include <benchmark/benchmark.h>

namespace {

constexpr size_t ListSize = 100000;

// Other words as the log import writes them: saving throws, resistances, susceptibilities,
// immunities, effects, and words that feed none of them.
std::string ImportedOtherWords(int row) {
    static constexpr std::string_view Saves[] = {"SvSp-2", "SvBr+1", "SvPo-1", "SvPa+3", "SvRo-2"};
    static constexpr std::string_view Kinds[] = {"Fire",  "Cold",  "Acid", "Pierce",
                                                 "Slash", "Sleep", "Charm"};
    static constexpr std::string_view Effects[] = {"sanctuary", "detect_invis", "flying",
                                                   "sneak",     "hide",         "infrared"};
    std::string words;
    words.append(Saves[row % 5]).append(" Res").append(Kinds[row % 7]);
    words.append(" Sus").append(Kinds[(row + 3) % 7]).append(" Imm").append(Kinds[(row + 5) % 7]);
    words.append(" ").append(Effects[row % 6]).append(" casts_heal Lv+2 Aff: glow");
    return words;
}

struct Character {
    ItemList items{"en_US"};
    SlotItemNames slots;

    // Each slot wears the first generated item of its type, given Other words of every kind.
    Character() {
        const std::vector<std::string> records = GenerateItemRecords(ListSize);
        items.AddAll(records);
        for (const std::string& record : records)
            for (int row = 0; row < EquipmentSlotCount; ++row)
                if (slots[row].empty() && GetFieldView(record, FieldType) == SlotItemType(row))
                    slots[row] = GetField(record, FieldName);
        for (int row = 0; row < EquipmentSlotCount; ++row) {
            const int position = items.FindItem(SlotItemType(row), slots[row]);
            std::string record = items.At(position);
            SetField(record, FieldOther, ImportedOtherWords(row));
            items.Delete(position);
            items.Add(std::move(record));
        }
    }
};

const Character& Warrior() {
    static const Character character;
    return character;
}

void BM_RecalculateStats(benchmark::State& state) {
    const Character& character = Warrior();
    const BaseStats base = {18, 13, 13, 13, 13, 13, 13};
    for (auto _ : state)
        benchmark::DoNotOptimize(RecalculateStats(3, base, character.slots, character.items));
}
BENCHMARK(BM_RecalculateStats)->Unit(benchmark::kMicrosecond);

void BM_FindItemOfEverySlot(benchmark::State& state) {
    const Character& character = Warrior();
    for (auto _ : state)
        for (int row = 0; row < EquipmentSlotCount; ++row)
            benchmark::DoNotOptimize(
                character.items.FindItem(SlotItemType(row), character.slots[row]));
}
BENCHMARK(BM_FindItemOfEverySlot)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
