// The item list at 100,000 entries: FindItem, Add, Delete, the import's change of one record,
// and loading a generated item file.
#include "bench_data.h"

#include "core/store/item_file.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <unistd.h>

namespace {

constexpr size_t ListSize = 100000;
constexpr size_t Batch = 1000;

// Generated once, on first use, and shared by the benchmarks, so none of them pays for it inside
// its timed loop as long as it fills its list first.
const std::vector<std::string>& Records() {
    static const std::vector<std::string> records = GenerateItemRecords(ListSize + Batch);
    return records;
}

// The first ListSize records; the last Batch ones are not in the list.
void FillList(ItemList& list) {
    list.AddAll({Records().begin(), Records().begin() + ListSize});
}

std::vector<std::string> Extra() {
    return {Records().begin() + ListSize, Records().end()};
}

void BM_FindItem(benchmark::State& state) {
    ItemList list("en_US");
    FillList(list);
    std::vector<std::pair<std::string, std::string>> keys;
    // Takes every 100th record, 1,000 keys spread over the whole list. Shuffling them keeps the
    // searches from following the order of generation.
    for (size_t i = 0; i < ListSize; i += ListSize / Batch)
        keys.emplace_back(GetField(Records()[i], FieldType), GetField(Records()[i], FieldName));
    std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    size_t next = 0;
    for (auto _ : state) {
        const auto& [type, name] = keys[next++ % keys.size()];
        benchmark::DoNotOptimize(list.FindItem(type, name));
    }
}
BENCHMARK(BM_FindItem);

void BM_Add(benchmark::State& state) {
    ItemList list("en_US");
    FillList(list);
    const std::vector<std::string> extra = Extra();
    size_t next = 0;
    for (auto _ : state) {
        list.Add(extra[next]);
        // After 1,000 additions the batch is taken out again with the clock stopped, so the list
        // stays between 100,000 and 101,000 entries however many iterations run.
        if (++next == extra.size()) {
            state.PauseTiming();
            for (const std::string& line : extra)
                list.Delete(list.FindItem(GetField(line, FieldType), GetField(line, FieldName)));
            next = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Add);

void BM_Delete(benchmark::State& state) {
    ItemList list("en_US");
    FillList(list);
    std::mt19937 random(11);
    std::vector<int> positions;
    std::vector<std::string> removed;
    size_t next = 0;
    // Puts back what the last round deleted, so the list has its full size again and each position
    // below ListSize is valid. The texts must be saved before the deletions, since they are what
    // the next round adds.
    auto prepare = [&] {
        for (std::string& line : removed)
            list.Add(std::move(line));
        // Distinct positions deleted from the highest down, so none moves before its turn.
        positions.clear();
        while (positions.size() < Batch)
            positions.push_back(static_cast<int>(random() % ListSize));
        std::sort(positions.begin(), positions.end(), std::greater<>());
        // Random draws can repeat, so a round may have slightly fewer than 1,000 positions; the
        // loop therefore compares with positions.size() and not with Batch.
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        removed.clear();
        for (int position : positions)
            removed.push_back(list.At(position));
        next = 0;
    };
    prepare();
    for (auto _ : state) {
        list.Delete(positions[next]);
        if (++next == positions.size()) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Delete);

// What the log import does per item block: find, take the text, change it, delete, add.
void BM_ChangeRecord(benchmark::State& state) {
    ItemList list("en_US");
    FillList(list);
    std::mt19937 random(13);
    int level = 0;
    for (auto _ : state) {
        const std::string& pick = list.At(static_cast<int>(random() % list.Count()));
        // Copies, because the reference from At should not be relied on once the list changes.
        const std::string type = GetField(pick, FieldType), name = GetField(pick, FieldName);
        const int position = list.FindItem(type, name);
        std::string record = list.At(position);
        SetField(record, FieldLv, std::to_string(++level % 60));
        // Deleting comes first, as adding could shift the old entry away from position. One out
        // and one in keeps the size constant.
        list.Delete(position);
        list.Add(std::move(record));
    }
}
BENCHMARK(BM_ChangeRecord);

void BM_ReadItemFile(benchmark::State& state) {
    // The process id keeps runs at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("orv_store_bench_" + std::to_string(getpid()) + ".txt");
    WriteGeneratedItemFile(path.string(), static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        std::optional<ItemList> list(std::in_place, "en_US");
        ReadItemFile(path.string(), *list);
        state.PauseTiming();
        // Destroying the list by hand, with the clock stopped, keeps freeing 100,000 entries out
        // of the loading time.
        list.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
}
// Wall time also counts waiting for the file and work on other threads, which the CPU time of the
// main thread would miss.
BENCHMARK(BM_ReadItemFile)->Arg(ListSize)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
