// import_bench [RUNS]: the log import over generated logs, side by side with
// `grep -c "^Object '"` on the same file in the same run, for one job and for all cores.
//   - 200 MB with about 303,000 identify blocks into a 20,000-item list, two thirds of them
//     items not in it yet (a first import of a big archive), and the same log again into the
//     list that import left (every block known). Goal: at most 2 times grep's wall time.
//   - 50, 100, 200 and 400 MB into the 20,000-item list. Goal: time per MB flat within 20%.
// The import is timed from the loaded list to the merged one; loading the item file is not part
// of it. Each figure is the median of RUNS runs (3 unless told), each import run beside a grep
// run. The results at all cores are compared with those of one job, record for record.
// The logs are generated into a temporary folder and removed.

#include "core/import/changed_records.h"
#include "core/import/grid_rows_in_memory.h"
#include "core/import/import_logs.h"
#include "core/platform/heap_tuning.h"
#include "core/store/item_list.h"
#include "log_generator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int KnownItems = 20000;
constexpr double GoalRatio = 2.0;
constexpr double GoalSpread = 1.2;
const std::vector<int> SeriesMegabytes = {50, 100, 200, 400};
constexpr int ShapeMegabytes = 200;

struct GeneratedLogs {
    GeneratedLogs() {
        folder = std::filesystem::temp_directory_path() /
                 ("orv-import-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        known = LogGenerator(7).KnownRecords(KnownItems);
        for (int megabytes : SeriesMegabytes) {
            // The same seed for every size: each log begins as the longer ones do.
            LogGenerator generator(7);
            const std::string path = (folder / (std::to_string(megabytes) + "MB.log")).string();
            written[megabytes] =
                generator.WriteLog(path, LogGenerator::FirstImportShape(size_t(megabytes) << 20));
            paths[megabytes] = path;
        }
    }
    ~GeneratedLogs() { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::vector<std::string> known;
    std::map<int, std::string> paths;
    std::map<int, LogGenerator::Written> written;
};

double Seconds(const std::function<void()>& run) {
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// grep's output goes to a pipe: with /dev/null as its output GNU grep stops at the first match.
double GrepSeconds(const std::string& path) {
    const std::string command = "grep -c \"^Object '\" " + path;
    return Seconds([&] {
        std::FILE* output = ::popen(command.c_str(), "r");
        long count = 0;
        if (!output || std::fscanf(output, "%ld", &count) != 1 || ::pclose(output) != 0)
            throw std::runtime_error("grep failed on " + path);
    });
}

// The import of one log with the heap made ready for it, and the grid rows of the records it
// changed, as "Read log" in the window does.
int ImportAsTheWindowDoes(const std::string& path, ItemList& items, GridRowsInMemory& grid,
                          unsigned jobs) {
    const HeapReservation heap(TotalLogSize({&path, 1}));
    ChangedRecords changed;
    const int updates = ImportLogs({&path, 1}, items, changed, {}, {jobs});
    ShowRecordRows(grid, changed.InListOrder(items, static_cast<int>(jobs)),
                   static_cast<int>(jobs));
    return updates;
}

// What an import leaves: the list's records, the grid rows written and the update count.
struct Result {
    std::vector<std::string> records;
    std::vector<std::string> rows;
    int updates = 0;

    bool operator==(const Result&) const = default;
};

struct Import {
    std::vector<std::string> records;
    int updates = 0;
    double seconds = 0;
};

class Bench {
public:
    explicit Bench(int runs) : runs_(runs) {}

    void Run() {
        const unsigned allCores = OnAllCores().jobs;
        std::printf("generated: %s\n", Describe().c_str());
        std::map<unsigned, Result> results;
        for (unsigned jobs : {1u, allCores}) {
            results[jobs] = BothShapes(jobs);
            Series(jobs);
        }
        std::printf("results at %u jobs and at 1 job: %s\n", allCores,
                    results[allCores] == results[1] ? "identical" : "DIFFERENT");
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("peak memory of the benchmark: %.0f MB\n", usage.ru_maxrss / 1024.0);
    }

private:
    std::string Describe() const {
        std::string text;
        for (int megabytes : SeriesMegabytes) {
            const LogGenerator::Written& written = logs_.written.at(megabytes);
            text += std::to_string(megabytes) + " MB with " + std::to_string(written.blocks) +
                    " blocks (" + std::to_string(written.knownBlocks) + " known); ";
        }
        return text + std::to_string(KnownItems) + " items in the list";
    }

    // Imports into a list of the known items, then the same log again into the list it left.
    Result BothShapes(unsigned jobs) {
        const std::string& path = logs_.paths.at(ShapeMegabytes);
        std::vector<double> first, again, grep;
        Result result;
        for (int run = 0; run < runs_; ++run) {
            ItemList items("en_US");
            items.AddAll(logs_.known);
            GridRowsInMemory grid;
            int updates = 0;
            first.push_back(
                Seconds([&] { updates = ImportAsTheWindowDoes(path, items, grid, jobs); }));
            grep.push_back(GrepSeconds(path));
            if (run == 0) {
                result.updates = updates;
                for (int row = 1; row < grid.RowCount(); ++row)
                    result.rows.push_back(grid.Row(row));
            }
            GridRowsInMemory gridAgain;
            int updatesAgain = 0;
            again.push_back(Seconds(
                [&] { updatesAgain = ImportAsTheWindowDoes(path, items, gridAgain, jobs); }));
            grep.push_back(GrepSeconds(path));
            if (run == 0) {
                result.records.assign(items.begin(), items.end());
                againCounts_ = {items.Count(), updatesAgain};
            }
        }
        const double grepMedian = Median(grep);
        Print("import 200 MB into 20k items (2/3 new)", jobs, Median(first), grepMedian,
              std::to_string(result.updates) + " updates, " + std::to_string(result.rows.size()) +
                  " records");
        Print("again into the " + std::to_string(againCounts_.first) + " items it left", jobs,
              Median(again), grepMedian, std::to_string(againCounts_.second) + " updates");
        return result;
    }

    void Print(const std::string& what, unsigned jobs, double seconds, double grep,
               const std::string& note) const {
        std::printf("%-44s jobs %2u: %6.3f s; grep -c %6.3f s; ratio %5.2f (goal <= %.0f); %s\n",
                    what.c_str(), jobs, seconds, grep, seconds / grep, GoalRatio, note.c_str());
    }

    void Series(unsigned jobs) {
        std::vector<double> perMegabyte;
        std::string figures;
        for (int megabytes : SeriesMegabytes) {
            const std::string& path = logs_.paths.at(megabytes);
            std::vector<double> seconds;
            for (int run = 0; run < runs_; ++run) {
                ItemList items("en_US");
                items.AddAll(logs_.known);
                GridRowsInMemory grid;
                seconds.push_back(Seconds([&] { ImportAsTheWindowDoes(path, items, grid, jobs); }));
            }
            const double median = Median(seconds);
            perMegabyte.push_back(median * 1000 / megabytes);
            char figure[64];
            std::snprintf(figure, sizeof figure, "%d MB %.3f s (%.2f ms/MB); ", megabytes, median,
                          perMegabyte.back());
            figures += figure;
        }
        const auto [least, most] = std::minmax_element(perMegabyte.begin(), perMegabyte.end());
        std::printf("series into 20k items, jobs %2u: %sspread %.2f (goal <= %.1f)\n", jobs,
                    figures.c_str(), *most / *least, GoalSpread);
    }

    GeneratedLogs logs_;
    int runs_;
    std::pair<int, int> againCounts_;
};

} // namespace

int main(int argc, char** argv) {
    try {
        Bench(argc > 1 ? std::atoi(argv[1]) : 3).Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "import_bench: %s\n", error.what());
        return 1;
    }
}
