#include "app/cli/cli_parse.h"
#include "app/cli/cli_verbs.h"
#include "app/cli/line_output.h"

#include "app/cli/terminal_progress.h"
#include "core/base/keep_until_exit.h"
#include "core/base/orv_error.h"
#include "core/import/changed_records.h"
#include "core/import/import_logs.h"
#include "core/platform/heap_tuning.h"
#include "core/platform/instance_lock.h"
#include "core/store/item_file.h"
#include "core/store/save_target.h"

#include <memory>
#include <ostream>

namespace {

// The progress goes to standard error when that is a terminal, on one line, which is blanked
// again before anything else is printed.
int ImportLogsShowingProgress(const CliContext& context, CliArguments logs, ItemList& items,
                              ChangedRecords& changed, const LogReading& reading) {
    if (!context.errIsTerminal)
        return ImportLogs(logs, items, changed, {}, reading);
    TerminalProgress progress(context.err);
    return ImportLogs(
        logs, items, changed,
        [&progress](const ImportProgress& read) { return progress.Report(read); }, reading);
}

} // namespace

// Imports log files into the item file: prints each changed record once, as the list holds it
// now and in list order, and the count of updates. On an error the item file still receives
// what was committed before it, and the records committed are printed before the error.
int RunImport(const CliContext& context, CliArguments arguments) {
    CLI::App verb("Reads game logs into the item file, as \"Read log\" does in the window, and "
                  "prints each record that changed once and the number of updates.",
                  "orv-cli import");
    std::vector<std::string> logs;
    verb.add_option("LOG", logs, "a game log, read in the order given")->required();
    int jobs = 1;
    AddJobsOption(verb, jobs);
    if (const auto status = ParseVerbArguments(verb, context, arguments))
        return *status;
    LogReading reading = OnAllCores();
    reading.jobs = static_cast<unsigned>(jobs);
    const auto lock = context.LockForWriting();
    SaveTarget itemFile(context.ItemFilePath(), DataFileStatus::Complete, *lock);
    // The records a log adds take about as much memory as the log's text, at the most.
    ReserveHeap(TotalLogSize(logs));
    auto items = std::make_unique<ItemList>();
    context.LoadItems(*items, jobs);
    // A list the logs left as it was is not written again.
    const uint64_t loaded = items->Changes();
    const auto writeIfChanged = [&] {
        if (items->Changes() != loaded)
            context.SaveItems(itemFile, *items, jobs);
    };
    ChangedRecords changed;
    int status = 0;
    try {
        const int updates = ImportLogsShowingProgress(context, logs, *items, changed, reading);
        writeIfChanged();
        PrintLines(changed.InListOrder(*items, jobs), context.out);
        context.out << updates << " updates\n";
        if (itemFile.Beside())
            status = ExitUsageOrInputError;
    } catch (const OrvError& error) {
        writeIfChanged();
        PrintLines(changed.InListOrder(*items, jobs), context.out);
        context.out.flush();
        context.err << "orv-cli: " << error.what() << '\n';
        status = ExitUsageOrInputError;
    }
    KeepUntilExit(std::move(items));
    return status;
}
