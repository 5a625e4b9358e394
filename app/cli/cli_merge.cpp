#include "app/cli/cli_parse.h"
#include "app/cli/cli_verbs.h"
#include "app/cli/line_output.h"

#include "core/import/grid_rows_in_memory.h"
#include "core/import/item_file_merge.h"
#include "core/platform/instance_lock.h"
#include "core/store/item_file.h"
#include "core/store/save_target.h"

#include <cstdint>
#include <ostream>

// Merges other players' item files into the item file: prints the records added or improved,
// then the counts. A file that cannot be read whole ends the verb before anything is written.
int RunMerge(const CliContext& context, CliArguments arguments) {
    CLI::App verb("Merges other players' item files into the item file, as \"Merge item file…\" "
                  "does in the window: a record the list lacks is added, an existing one takes "
                  "what is better by the rules of the log import and keeps the rest. Prints the "
                  "records added or improved and how many were added, improved and left; lines "
                  "that are no records are named on standard error and skipped.",
                  "orv-cli merge");
    std::vector<std::string> files;
    verb.add_option("FILE", files, "an item file, merged in the order given")->required();
    if (const auto status = ParseVerbArguments(verb, context, arguments))
        return *status;
    const auto lock = context.LockForWriting();
    SaveTarget itemFile(context.ItemFilePath(), DataFileStatus::Complete, *lock);
    ItemList items;
    context.LoadItems(items);
    GridRowsInMemory grid;
    const uint64_t loaded = items.Changes();
    const ItemFileMergeResult merged = MergeItemFiles(files, items, grid);
    // A list the files left as it was is not written again.
    if (items.Changes() != loaded)
        context.SaveItems(itemFile, items);
    for (const std::string& line : merged.malformedLines)
        context.err << "orv-cli: " << line << "; skipped\n";
    PrintLines(grid.Rows(merged.added + merged.improved), context.out);
    context.out << merged.added << " added, " << merged.improved << " improved, " << merged.left
                << " left\n";
    return itemFile.Beside() ? ExitUsageOrInputError : ExitDone;
}
