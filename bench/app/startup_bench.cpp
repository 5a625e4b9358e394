// Start-up of the window program with 100,000 items, offscreen: from the creation of the main
// window (which reads both data files and fills the grid) to the window shown. Goal: under
// 250 ms, peak memory from start to the shown grid under 90 MB (the startup_peak_rss_mb counter:
// the process's peak resident size in the first run, reset before the window is made, so that
// it holds what the making of the item file left); peak_rss_mb is the whole benchmark's peak,
// exits and the making of the item files included.

#include "bench_data.h"
#include "core/store/item_file.h"
#include "core/store/item_list.h"
#include "gui/main/frm_orv.h"
#include "gui/widgets/error_handler.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>

namespace {

constexpr int ItemCount = 100000;

// The kernel's record of the largest resident size starts again from the present one.
void ResetPeakRss() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakRssSinceReset() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

double PeakRssMegabytes() {
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Argument 1: the item file as the program writes it (sorted); 0: the same items out of order,
// as the generator writes them.
void BM_StartUpToShownGrid(benchmark::State& state) {
    const bool sortedFile = state.range(0) == 1;
    QTemporaryDir folder;
    const std::string dataFolder = folder.path().toStdString() + "/";
    const std::string itemFile = dataFolder + ItemFileName;
    WriteGeneratedItemFile(itemFile, ItemCount);
    if (sortedFile) {
        ItemList items;
        ReadItemFile(itemFile, items);
        WriteItemFile(itemFile, items);
    }
    // A message must not stop the run in a box nobody answers.
    SetErrorMessageSink([](const QString& message) { qWarning("%s", qPrintable(message)); });
    double startupPeak = 0;
    for (auto _ : state) {
        ResetPeakRss();
        auto frmOrv = std::make_unique<TfrmOrv>(dataFolder);
        frmOrv->show();
        QApplication::processEvents();
        QApplication::processEvents();
        state.PauseTiming();
        // The first start is the one whose memory has the least left over from before.
        if (startupPeak == 0)
            startupPeak = PeakRssSinceReset();
        frmOrv.reset();
        if (!sortedFile)
            WriteGeneratedItemFile(itemFile, ItemCount);
        state.ResumeTiming();
    }
    state.counters["items"] = ItemCount;
    state.counters["startup_peak_rss_mb"] = startupPeak;
    state.SetLabel("goal: under 250 ms, start-up peak under 90 MB; the load runs on one thread");
    state.counters["peak_rss_mb"] = PeakRssMegabytes();
}
BENCHMARK(BM_StartUpToShownGrid)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

// The share of the start-up that reading and sorting the out-of-order item file takes.
void BM_ReadItemFileOnly(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/" + ItemFileName;
    WriteGeneratedItemFile(path, ItemCount);
    for (auto _ : state) {
        auto items = std::make_unique<ItemList>();
        ReadItemFile(path, *items);
        benchmark::DoNotOptimize(items->Count());
        state.PauseTiming();
        items.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadItemFileOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
