// One filter run over 100,000 items, writing the matches into the window's item grid (a
// StringGrid, offscreen, through ItemGridDisplay). Goal: under 20 ms.

#include "core/filter/apply_filter.h"
#include "core/filter/filter_choices.h"
#include "core/filter/filter_match.h"
#include "core/store/grid_columns.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"
#include "core/store/property_flags.h"
#include "gui/items/item_grid_display.h"
#include "gui/widgets/string_grid.h"

#include <QLabel>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int ItemCount = 100'000;

// The item view's grid as the main window sets it up, not shown.
struct ItemView {
    StringGrid sgOrv{ItemFieldCount, 2, 1, 0};
    QLabel lblFilter;
    QPushButton btnShowAll;
    ItemGridDisplay display{sgOrv, lblFilter, btnShowAll};
    ItemView() { display.SetUpColumns(); }
};

std::vector<std::string> GeneratedItems() {
    static constexpr std::string_view Words[] = {"silver", "dark",  "ancient", "a",
                                                 "ring",   "sword", "cloak",   "of the",
                                                 "bear",   "flame", "ogre",    "shining"};
    std::mt19937 random(7);
    const auto pick = [&](int n) { return static_cast<int>(random() % n); };
    std::vector<std::string> records;
    records.reserve(ItemCount);
    for (int i = 0; i < ItemCount; ++i) {
        std::string name;
        for (int w = 0; w < 3; ++w)
            name.append(Words[pick(12)]).append(" ");
        name += std::to_string(i);
        const int typeEntry = pick(static_cast<int>(ItemTypeEntries.size()));
        std::string record = NewItemRecord(ItemTypeOfEntry(ItemTypeEntries[typeEntry]), name);
        SetField(record, FieldLv, std::to_string(1 + pick(50)));
        SetField(record, FieldHR, std::to_string(pick(4)));
        SetField(record, FieldDR, std::to_string(pick(4)));
        SetField(record, FieldHP, std::to_string(pick(3) * 10));
        SetField(record, FieldWgt, std::to_string(1 + pick(80)));
        std::string properties;
        for (int f = 0; f < 3; ++f)
            properties.append(PropertyFlags[pick(PropertyFlagCount)].name).append(" ");
        SetField(record, FieldProperties, properties);
        SetField(record, FieldOther, pick(4) == 0 ? "casts Heal; resistant to fire" : "");
        records.push_back(std::move(record));
    }
    return records;
}

FilterCriteria BenchCriteria() {
    FilterCriteria criteria;
    criteria.ClassKeyword = ClassKeywordOf(3); // Thief
    criteria.AlignKeyword = AlignKeywordOf(GoodChoice);
    criteria.InGameOnly = true;
    criteria.MaxLevel = 40;
    return criteria;
}

// The list as start-up leaves it: read from the item file, which holds the records in list
// order, so consecutive records sit close together in memory.
void FillAsReadFromFile(ItemList& items) {
    ItemList sorted("en_US");
    sorted.AddAll(GeneratedItems());
    std::vector<std::string> inFileOrder(sorted.begin(), sorted.end());
    sorted.Clear();
    items.AddAll(std::move(inFileOrder));
}

// Argument 0: the grid showed every item before the run; 1: it showed a result without rows,
// so that it grows in its steps of 50 rows all the way.
void BM_FilterHundredThousandItems(benchmark::State& state) {
    ItemList items("en_US");
    FillAsReadFromFile(items);
    const FilterCriteria criteria = BenchCriteria();
    ItemView view;
    int matches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(0) == 0) {
            view.display.ShowAllItems(items);
        } else {
            view.display.SetRowCount(2);
            view.display.ClearGridRow(1);
        }
        state.ResumeTiming();
        matches = FillGridWithMatches(criteria, items, view.display);
        benchmark::DoNotOptimize(matches);
    }
    state.counters["items"] = items.Count();
    state.counters["matches"] = matches;
    state.SetLabel("goal: under 20 ms per run");
}
BENCHMARK(BM_FilterHundredThousandItems)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The matching alone, for comparison: what the pass costs without the grid.
void BM_MatchHundredThousandItems(benchmark::State& state) {
    ItemList items("en_US");
    FillAsReadFromFile(items);
    const FilterCriteria criteria = BenchCriteria();
    for (auto _ : state) {
        const FilterMatcher matcher(criteria);
        int matches = 0;
        for (const std::string& record : items)
            matches += matcher.Matches(record);
        benchmark::DoNotOptimize(matches);
    }
}
BENCHMARK(BM_MatchHundredThousandItems)->Unit(benchmark::kMillisecond);

} // namespace
