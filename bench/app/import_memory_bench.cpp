// The memory the window keeps after "Read log" of a generated log (ORV_BENCH_LOG_MB megabytes,
// 512 by default, in the shape of ShapeOfLog below), offscreen. Goal: the
// resident size after the import (rss_after_import_mb) near what the window held before it
// (rss_before_import_mb) plus what the list and the grid keep of the new records (records_mb
// counts the bytes of the list's records, the grid holds a copy of each new one; heap_in_use_mb
// is what the C library's heap has given out and not had back).

#include "core/store/item_file.h"
#include "core/store/item_list.h"
#include "gui/main/frm_orv.h"
#include "gui/widgets/error_handler.h"
#include "log_generator.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>

namespace {

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The heap's blocks in use, in all arenas and mapped alone.
double HeapInUseMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

size_t FromEnvironment(const char* name, size_t otherwise) {
    const char* set = std::getenv(name);
    return set ? std::stoul(set) : otherwise;
}

size_t LogMegabytes() {
    return FromEnvironment("ORV_BENCH_LOG_MB", 512);
}

// orv-gen-log's shape, but for the items the list knows before (ORV_BENCH_KNOWN_ITEMS) and the
// pool the new ones are drawn from (ORV_BENCH_NEW_ITEMS; a small pool gives a log whose items
// repeat, as a player's archive of many sessions does).
LogGenerator::Shape ShapeOfLog() {
    LogGenerator::Shape shape = LogGenerator::FirstImportShape(LogMegabytes() << 20);
    shape.knownItems = static_cast<int>(FromEnvironment("ORV_BENCH_KNOWN_ITEMS", shape.knownItems));
    shape.newItems = static_cast<int>(FromEnvironment("ORV_BENCH_NEW_ITEMS", shape.newItems));
    return shape;
}

void BM_ReadLogThenResident(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string dataFolder = folder.path().toStdString() + "/";
    const std::string log = dataFolder + "game.log";
    const LogGenerator::Shape shape = ShapeOfLog();
    {
        std::ofstream items(dataFolder + ItemFileName, std::ios::binary);
        for (const std::string& record : LogGenerator(7).KnownRecords(shape.knownItems))
            items << record << "\r\n";
    }
    LogGenerator(7).WriteLog(log, shape);
    // A message must not stop the run in a box nobody answers.
    SetErrorMessageSink([](const QString& message) { qWarning("%s", qPrintable(message)); });
    double before = 0;
    double after = 0;
    double records = 0;
    double inUse = 0;
    int items = 0;
    for (auto _ : state) {
        auto frmOrv = std::make_unique<TfrmOrv>(dataFolder);
        before = ResidentMegabytes();
        frmOrv->ImportLogFiles({QString::fromStdString(log)});
        QApplication::processEvents();
        state.PauseTiming();
        after = ResidentMegabytes();
        inUse = HeapInUseMegabytes();
        items = frmOrv->Items->Count();
        size_t bytes = 0;
        for (const std::string& record : *frmOrv->Items)
            bytes += record.size();
        records = static_cast<double>(bytes) / (1 << 20);
        frmOrv.reset();
        state.ResumeTiming();
    }
    state.counters["log_mb"] = static_cast<double>(LogMegabytes());
    state.counters["known_items"] = shape.knownItems;
    state.counters["items"] = static_cast<double>(items);
    state.counters["rss_before_import_mb"] = before;
    state.counters["rss_after_import_mb"] = after;
    state.counters["records_mb"] = records;
    state.counters["heap_in_use_mb"] = inUse;
}
BENCHMARK(BM_ReadLogThenResident)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
