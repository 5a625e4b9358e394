// One filter run over 100,000 items, writing the matches into the window's item grid (a
// StringGrid, offscreen, through ItemGridDisplay), for each kind of criterion, on one thread
// and on all cores. Goal: under 5 ms.

#include "core/base/parallel_ranges.h"
#include "core/filter/apply_filter.h"
#include "core/filter/filter_choices.h"
#include "core/filter/filter_index.h"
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

#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int ItemCount = 100'000;

// The item view's grid as the main window sets it up, not shown, and the filter index it keeps.
struct ItemView {
    StringGrid sgOrv{ItemFieldCount, 2, 1, 0};
    QLabel lblFilter;
    QPushButton btnShowAll;
    ItemGridDisplay display{sgOrv, lblFilter, btnShowAll};
    FilterIndex filterIndex;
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

// One criterion of each kind, and all of them at once.
struct NamedCriteria {
    const char* kind;
    FilterCriteria criteria;
};

std::vector<NamedCriteria> CriteriaOfEachKind() {
    std::vector<NamedCriteria> kinds(11);
    kinds[0].kind = "none";
    kinds[1].kind = "class";
    kinds[1].criteria.ClassKeyword = ClassKeywordOf(3); // Thief
    kinds[2].kind = "alignment";
    kinds[2].criteria.AlignKeyword = AlignKeywordOf(GoodChoice);
    kinds[3].kind = "in-game";
    kinds[3].criteria.InGameOnly = true;
    kinds[4].kind = "magic";
    kinds[4].criteria.MagicChoice = "Nonmagic";
    kinds[5].kind = "item type";
    kinds[5].criteria.ItemType = "hold";
    kinds[6].kind = "max level";
    kinds[6].criteria.MaxLevel = 40;
    kinds[7].kind = "minimums";
    kinds[7].criteria.MinDR = 1;
    kinds[7].criteria.MinHP = 10;
    kinds[8].kind = "name";
    kinds[8].criteria.NameText = "of the";
    kinds[9].kind = "other";
    kinds[9].criteria.OtherText = "resistant";
    kinds[10].kind = "all at once";
    kinds[10].criteria.ClassKeyword = ClassKeywordOf(3);
    kinds[10].criteria.AlignKeyword = AlignKeywordOf(GoodChoice);
    kinds[10].criteria.InGameOnly = true;
    kinds[10].criteria.MaxLevel = 40;
    kinds[10].criteria.MinHP = 10;
    kinds[10].criteria.NameText = "a";
    return kinds;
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

// Times FillGridWithMatches of the criteria on `jobs` threads into the item view, with
// prepare(items, view) run untimed before each run, and labels the result.
void TimeFilter(benchmark::State& state, const FilterCriteria& criteria, int jobs,
                const std::function<void(ItemList&, ItemView&)>& prepare,
                const std::string& label) {
    ItemList items("en_US");
    FillAsReadFromFile(items);
    ItemView view;
    int matches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(items, view);
        state.ResumeTiming();
        matches = FillGridWithMatches(criteria, items, view.filterIndex, view.display, jobs);
        benchmark::DoNotOptimize(matches);
    }
    state.counters["jobs"] = jobs;
    state.counters["matches"] = matches;
    state.SetLabel(label);
}

int JobsOf(int64_t argument) {
    return argument == 0 ? AllCores() : static_cast<int>(argument);
}

// Argument 0: the kind of criterion; argument 1: the job count, 0 for all cores. The grid
// shows every item before each run, as after start-up.
void BM_FilterHundredThousandItems(benchmark::State& state) {
    const NamedCriteria kind = CriteriaOfEachKind()[static_cast<size_t>(state.range(0))];
    TimeFilter(
        state, kind.criteria, JobsOf(state.range(1)),
        [](ItemList& items, ItemView& view) { view.display.ShowAllItems(items); },
        std::string(kind.kind) + "; goal: under 5 ms per run");
}
BENCHMARK(BM_FilterHundredThousandItems)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 10, 1), {1, 0}})
    ->Unit(benchmark::kMillisecond);

// The grid showed a result without rows before, so that it grows in its steps of 50 rows all
// the way; every criterion at once. Argument: the job count, 0 for all cores.
void BM_FilterIntoAnEmptyGrid(benchmark::State& state) {
    TimeFilter(
        state, CriteriaOfEachKind().back().criteria, JobsOf(state.range(0)),
        [](ItemList&, ItemView& view) {
            view.display.SetRowCount(2);
            view.display.ClearGridRow(1);
        },
        "goal: under 5 ms per run");
}
BENCHMARK(BM_FilterIntoAnEmptyGrid)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The first filter after the list changed, which reads the list into the filter index again;
// every criterion at once. Argument: the job count, 0 for all cores.
void BM_FirstFilterAfterAChange(benchmark::State& state) {
    TimeFilter(
        state, CriteriaOfEachKind().back().criteria, JobsOf(state.range(0)),
        [](ItemList& items, ItemView& view) {
            view.display.ShowAllItems(items);
            const std::string first = items[0];
            items.Delete(0);
            items.Add(first);
        },
        "the index read again");
}
BENCHMARK(BM_FirstFilterAfterAChange)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The matching alone on one thread, for comparison: what the pass costs without the grid, on
// the records' text and on the filter index. Arguments: the kind of criterion; 1 for the index.
void BM_MatchHundredThousandItems(benchmark::State& state) {
    ItemList items("en_US");
    FillAsReadFromFile(items);
    const NamedCriteria kind = CriteriaOfEachKind()[static_cast<size_t>(state.range(0))];
    const bool indexed = state.range(1) == 1;
    FilterIndex index;
    index.Update(items, 1);
    for (auto _ : state) {
        const FilterMatcher matcher(kind.criteria);
        int matches = 0;
        if (indexed) {
            for (size_t i = 0; i < index.Count(); ++i)
                matches += matcher.Matches(index, i);
        } else {
            for (const std::string& record : items)
                matches += matcher.Matches(record);
        }
        benchmark::DoNotOptimize(matches);
    }
    state.SetLabel(std::string(kind.kind) + (indexed ? ", indexed" : ", record text"));
}
BENCHMARK(BM_MatchHundredThousandItems)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 10, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
