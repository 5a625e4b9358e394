#include "app/cli/cli_verbs.h"

#include "core/import/grid_rows_in_memory.h"
#include "core/import/import_logs.h"
#include "core/platform/instance_lock.h"
#include "core/store/item_file.h"
#include "core/base/orv_error.h"

#include <ostream>

// Imports log files into the item file: prints the changed records and the count of updates.
// On an error the item file still receives what was committed before it.
int RunImport(const CliContext& context, CliArguments arguments) {
    if (arguments.empty())
        return 2;
    const auto lock = context.LockForWriting();
    ItemList items;
    context.LoadItems(items);
    GridRowsInMemory grid;
    try {
        const int updates = ImportLogs(arguments, items, grid);
        WriteItemFile(context.ItemFilePath(), items);
        for (int row = 1; row <= updates; ++row)
            context.out << grid.Row(row) << '\n';
        context.out << updates << " updates\n";
        return 0;
    } catch (const OrvError& error) {
        WriteItemFile(context.ItemFilePath(), items);
        context.err << error.what() << '\n';
        return 1;
    }
}
