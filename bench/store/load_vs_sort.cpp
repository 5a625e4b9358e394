// store_load_vs_sort [COUNT] [RUNS]: the wall time of reading and sorting an item file of COUNT
// generated records into an ItemList, against `LC_ALL=C sort -f` of the same file run as a
// child process, as the median of RUNS alternating runs each, and their ratio. The file is in
// generation order, which is not sorted.
#include "bench_data.h"

#include "core/store/item_file.h"
#include "core/store/item_list.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(const std::function<void()>& run) {
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void RunSortFoldCase(const std::string& path) {
    std::vector<std::string> environment = {"LC_ALL=C"};
    for (char** variable = environ; *variable; ++variable)
        if (std::string_view(*variable).substr(0, 7) != "LC_ALL=")
            environment.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = "sort", fold = "-f", file = path;
    char* argv[] = {program.data(), fold.data(), file.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = posix_spawnp(&child, "sort", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (error != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        throw std::runtime_error("sort -f failed");
}

} // namespace

int main(int argc, char** argv) {
    const size_t count = argc > 1 ? std::stoul(argv[1]) : 100000;
    const int runs = argc > 2 ? std::stoi(argv[2]) : 7;
    const auto path = std::filesystem::temp_directory_path() /
                      ("orv_load_vs_sort_" + std::to_string(getpid()) + ".txt");
    WriteGeneratedItemFile(path.string(), count);
    const double megabytes = static_cast<double>(std::filesystem::file_size(path)) / 1e6;

    std::vector<double> core, sort;
    int entries = 0;
    for (int run = 0; run < runs; ++run) {
        // The list is destroyed outside the timing: the program does that only at exit.
        std::optional<ItemList> list;
        core.push_back(Milliseconds([&] {
            list.emplace("en_US");
            ReadItemFile(path.string(), *list);
        }));
        entries = list->Count();
        list.reset();
        sort.push_back(Milliseconds([&] { RunSortFoldCase(path.string()); }));
    }
    std::filesystem::remove(path);

    const double coreMs = Median(core), sortMs = Median(sort);
    std::printf("items: %zu (%d entries), %.1f MB, median of %d runs\n", count, entries, megabytes,
                runs);
    std::printf("ReadItemFile into ItemList(\"en_US\"): %8.1f ms\n", coreMs);
    std::printf("LC_ALL=C sort -f:                    %8.1f ms\n", sortMs);
    std::printf("ratio: %.2f (goal: at most 1.5)\n", coreMs / sortMs);
    return 0;
}
