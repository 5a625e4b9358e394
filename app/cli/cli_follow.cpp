#include "app/cli/cli_parse.h"
#include "app/cli/cli_verbs.h"
#include "app/cli/queued_output.h"

#include "core/base/orv_error.h"
#include "core/import/grid_rows_in_memory.h"
#include "core/import/log_follower.h"
#include "core/import/log_import.h"
#include "core/platform/instance_lock.h"
#include "core/platform/standard_streams.h"
#include "core/platform/stop_request.h"
#include "core/store/item_file.h"
#include "core/store/save_schedule.h"
#include "core/store/save_target.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

namespace {

constexpr int PollMilliseconds = 250;
// At the end, how long the output may take nothing before what it has not taken is given up.
constexpr std::chrono::seconds OutputStallLimit(2);

} // namespace

// Follows a log while the game client writes it, until a stop request: prints each changed
// record as its block is taken, as import prints them, and the count of updates at the end.
// The records go to standard output from a queue of their own, so that a reader that does not
// read holds up neither the saves nor the stop. The item file is saved within 30 s of a change,
// and at the end, an error's end included; then the records taken are printed, and the error.
int RunFollow(const CliContext& context, CliArguments arguments) {
    CLI::App verb("Follows a game log while the game client writes it and imports every block "
                  "once it is complete, by the rules of import: prints each record that changed "
                  "as it comes and, after Ctrl-C or SIGTERM, the number of updates. The item "
                  "file is saved within 30 s of a change and at the end.",
                  "orv-cli follow");
    std::string log;
    bool fromStart = false;
    verb.add_option("LOG", log, "the game log")->required();
    verb.add_flag("--from-start", fromStart, "read what the log holds already, too");
    if (const auto status = ParseVerbArguments(verb, context, arguments))
        return *status;
    const auto lock = context.LockForWriting();
    SaveTarget itemFile(context.ItemFilePath(), DataFileStatus::Complete, *lock);
    ItemList items;
    context.LoadItems(items);
    GridRowsInMemory grid;
    LogImport import(items, grid);
    LogFollower follower(log, import, fromStart);
    const StopRequestCatcher stopRequests([] {});
    KeepRunningWhenOutputCloses();
    context.err << "Following " << log << (fromStart ? " from its start" : " from its end")
                << "; Ctrl-C ends it.\n";

    SaveSchedule schedule;
    auto save = [&] {
        context.SaveItems(itemFile, items);
        schedule.Saved();
    };
    QueuedOutput output(WriteToStandardOutput);
    int printed = 0;
    auto printTakenRecords = [&] {
        for (; printed < import.ImportUpdateCount(); ++printed)
            output.Print(grid.Row(printed + 1) + '\n');
    };
    std::optional<std::string> logError;
    try {
        bool moreToRead = false;
        do {
            moreToRead = follower.Poll();
            const int printedBefore = printed;
            printTakenRecords();
            const auto now = SaveSchedule::Clock::now();
            if (printed > printedBefore)
                schedule.Changed(now);
            if (schedule.Due(now))
                save();
        } while (!output.Failure() && !WaitForStopRequest(moreToRead ? 0 : PollMilliseconds));
    } catch (const OrvError& error) {
        logError = error.what();
    }
    save();
    printTakenRecords();
    if (!logError)
        output.Print(std::to_string(printed) + " updates\n");
    const bool outputWritten = output.WaitUntilWritten(OutputStallLimit);
    if (const std::optional<std::string> failure = output.Failure())
        context.err << "orv-cli: the output could not be written: " << *failure << '\n';
    else if (!outputWritten)
        context.err << "orv-cli: the output has stalled; " << output.UnwrittenLines()
                    << " lines were not written to it\n";
    if (logError)
        context.err << "orv-cli: " << *logError << '\n';
    return logError || !outputWritten || itemFile.Beside() ? ExitUsageOrInputError : ExitDone;
}
