// One suggestion for a Warrior with nothing kept against 100,000 generated items, with the
// default weights and with weights on every statistic, where caps bind and few items are
// beaten in every total. Goal: under 200 ms, the wait after pressing "Suggest".
#include "bench_data.h"

#include "core/store/item_list.h"
#include "core/suggest/suggest_items.h"

#include <benchmark/benchmark.h>

namespace {

constexpr size_t ListSize = 100000;
constexpr int Warrior = 3;
constexpr int Vampire = 4;
constexpr const char* EveryStatistic = "st=1,de=1,co=1,in=1,wi=1,lk=1,ch=1,hr=1,dr=2,hp=0.1,mp=0.1";

struct GeneratedList {
    ItemList items{"en_US"};
    GeneratedList() { items.AddAll(GenerateItemRecords(ListSize)); }
};

const ItemList& Items() {
    static const GeneratedList list;
    return list.items;
}

void Suggest(benchmark::State& state, const SuggestWeights& weights, int classIndex = Warrior) {
    const ItemList& items = Items();
    SuggestRequest request;
    request.ClassIndex = classIndex;
    request.Stats = {18, 13, 13, 13, 13, 13, 13};
    request.Weights = weights;
    bool exact = true;
    for (auto _ : state) {
        const Suggestion suggestion = SuggestItems(request, items);
        exact = exact && suggestion.Exact;
        benchmark::DoNotOptimize(suggestion.Score);
    }
    state.SetLabel(std::string(exact ? "exact" : "heuristic") + ", goal < 200 ms");
}

void BM_SuggestDefaultWeights(benchmark::State& state) {
    Suggest(state, DefaultSuggestWeights());
}
BENCHMARK(BM_SuggestDefaultWeights)->Unit(benchmark::kMillisecond);

void BM_SuggestEveryStatistic(benchmark::State& state) {
    Suggest(state, ParseSuggestWeights(EveryStatistic));
}
BENCHMARK(BM_SuggestEveryStatistic)->Unit(benchmark::kMillisecond);

// The hardest case met on these items: a Vampire, DE limit 25, with weights on every statistic.
void BM_SuggestEveryStatisticVampire(benchmark::State& state) {
    Suggest(state, ParseSuggestWeights(EveryStatistic), Vampire);
}
BENCHMARK(BM_SuggestEveryStatisticVampire)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
