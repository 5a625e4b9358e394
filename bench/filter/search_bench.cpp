// Keystrokes in the item view's search field over 100,000 items: the field's text changes, the
// grid (a StringGrid, offscreen) shows the matching items and the label their count. The text
// is typed and taken back letter by letter, down to the empty field that shows every item.
// Goal: under 5 ms per keystroke.

#include "bench/bench_data.h"
#include "core/store/item_list.h"
#include "gui/items/item_view.h"
#include "gui/widgets/string_grid.h"

#include <QLineEdit>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr size_t ItemCount = 100'000;

void BM_SearchKeystroke(benchmark::State& state) {
    ItemList items("en_US");
    items.AddAll(GenerateItemRecords(ItemCount));
    QWidget window;
    QWidget strip(&window);
    ItemView view(items, strip, window);
    view.SetUpColumns();
    view.ShowAllItems();
    const std::vector<QString> typed = {"r", "ri", "rin", "ring", "rin", "ri", "r", ""};
    size_t keystroke = 0;
    for (auto _ : state) {
        view.edtSearch->setText(typed[keystroke++ % typed.size()]);
        benchmark::DoNotOptimize(view.sgOrv->RowCount());
    }
    view.edtSearch->setText("ring");
    state.counters["matches of ring"] = view.sgOrv->RowCount() - 1;
    state.SetLabel("goal: under 5 ms per keystroke");
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
