// The log import over generated logs, side by side with `grep -c "^Object '"` on the same file.
// Goal: the import of a 200 MB log with over 100,000 item blocks (a third of them items already
// in a 20,000-item list) takes at most 3 times grep's wall time, and the peak memory does not
// grow with the log's size. The logs are generated into a temporary folder and removed. Each
// is timed five times, and the medians are compared, so that a moment of load on the machine
// does not decide the figure.

#include "core/import/grid_rows_in_memory.h"
#include "core/import/import_logs.h"
#include "core/store/item_list.h"
#include "log_generator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int KnownItems = 20000;
constexpr int NewItems = 5000; // drawn from again and again, so both logs end with one list size

struct GeneratedLogs {
    GeneratedLogs() {
        folder = std::filesystem::temp_directory_path() /
                 ("orv-import-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        LogGenerator generator(7);
        known = generator.KnownRecords(KnownItems);
        for (int megabytes : {50, 200}) {
            const std::string path = (folder / (std::to_string(megabytes) + "MB.log")).string();
            LogGenerator::Shape shape;
            shape.bytes = size_t(megabytes) << 20;
            shape.blockEvery = 1300;
            shape.knownItems = KnownItems;
            shape.newItems = NewItems;
            written[megabytes] = generator.WriteLog(path, shape);
            paths[megabytes] = path;
        }
    }
    ~GeneratedLogs() { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::vector<std::string> known;
    std::map<int, std::string> paths;
    std::map<int, LogGenerator::Written> written;
};

GeneratedLogs& Logs() {
    static GeneratedLogs logs;
    return logs;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

constexpr int Repetitions = 5;
std::map<int, std::vector<double>> grepSeconds, importSeconds;
std::map<int, double> peakAfterImport;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// grep's output goes to a pipe: with /dev/null as its output GNU grep stops at the first match.
void BM_GrepCount(benchmark::State& state) {
    const int megabytes = static_cast<int>(state.range(0));
    const std::string command = "grep -c \"^Object '\" " + Logs().paths[megabytes];
    long count = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::FILE* output = ::popen(command.c_str(), "r");
        if (!output || std::fscanf(output, "%ld", &count) != 1 || ::pclose(output) != 0)
            state.SkipWithError("grep failed");
        grepSeconds[megabytes].push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["header_lines"] = static_cast<double>(count);
    state.counters["MB/s"] = megabytes / grepSeconds[megabytes].back();
}

void BM_ImportLog(benchmark::State& state) {
    const int megabytes = static_cast<int>(state.range(0));
    const std::vector<std::string> paths = {Logs().paths[megabytes]};
    int updates = 0;
    int items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ItemList list("en_US");
        list.AddAll(Logs().known);
        GridRowsInMemory grid;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        updates = ImportLogs(paths, list, grid);
        importSeconds[megabytes].push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        items = list.Count();
    }
    peakAfterImport[megabytes] = PeakMegabytes();
    const LogGenerator::Written& written = Logs().written[megabytes];
    state.counters["blocks"] = written.blocks;
    state.counters["known_blocks"] = written.knownBlocks;
    state.counters["updates"] = updates;
    state.counters["items_after"] = items;
    state.counters["MB/s"] = megabytes / importSeconds[megabytes].back();
    state.counters["peak_MB"] = peakAfterImport[megabytes];
}

// Both logs, each timed once per repetition.
void OnBothLogs(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(50)
        ->Arg(200)
        ->Iterations(1)
        ->Repetitions(Repetitions)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_GrepCount)->Apply(OnBothLogs);
BENCHMARK(BM_ImportLog)->Apply(OnBothLogs);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Logs();
    std::printf("generated logs: 50 MB with %d blocks, 200 MB with %d blocks (a third known); peak "
                "memory before importing: %.1f MB\n",
                Logs().written[50].blocks, Logs().written[200].blocks, PeakMegabytes());
    benchmark::RunSpecifiedBenchmarks();
    for (int megabytes : {50, 200})
        if (grepSeconds.count(megabytes) && importSeconds.count(megabytes)) {
            const double import = Median(importSeconds[megabytes]);
            const double grep = Median(grepSeconds[megabytes]);
            std::printf("%3d MB: import %.3f s, grep -c %.3f s (medians of %zu), ratio %.2f (goal "
                        "<= 3); peak memory after import %.1f MB\n",
                        megabytes, import, grep, importSeconds[megabytes].size(), import / grep,
                        peakAfterImport[megabytes]);
        }
    benchmark::Shutdown();
}
