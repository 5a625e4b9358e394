#include "app/cli/cli_parse.h"
#include "app/cli/cli_verbs.h"

#include "core/base/orv_error.h"
#include "core/import/grid_rows_in_memory.h"
#include "core/import/log_follower.h"
#include "core/import/log_import.h"
#include "core/platform/instance_lock.h"
#include "core/platform/standard_streams.h"
#include "core/platform/stop_request.h"
#include "core/store/item_file.h"
#include "core/store/save_target.h"

#include <ostream>

namespace {

constexpr int PollMilliseconds = 250;

} // namespace

// Follows a log while the game client writes it, until a stop request: prints each changed
// record as its block is taken, as import prints them, and the count of updates at the end.
// The item file is saved within 30 s of a change, and at the end, an error's end included.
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
    int printed = 0;
    try {
        do {
            follower.Poll();
            const int printedBefore = printed;
            for (; printed < import.ImportUpdateCount(); ++printed)
                context.out << grid.Row(printed + 1) << '\n';
            if (!context.out.flush())
                throw OrvError("the output could not be written");
            const auto now = SaveSchedule::Clock::now();
            if (printed > printedBefore)
                schedule.Changed(now);
            if (schedule.Due(now))
                save();
        } while (!WaitForStopRequest(PollMilliseconds));
    } catch (const OrvError& error) {
        save();
        context.err << "orv-cli: " << error.what() << '\n';
        return ExitUsageOrInputError;
    }
    save();
    context.out << printed << " updates\n";
    return itemFile.Beside() ? ExitUsageOrInputError : ExitDone;
}
