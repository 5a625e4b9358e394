#include "core/import/import_logs.h"

#include "core/base/orv_error.h"

#include "core/store/item_grid_rows.h"
#include "core/import/log_import.h"

int ImportLogs(std::span<const std::string> paths, ItemList& items, ItemGridRows& grid) {
    LogImport import(items, grid);
    for (size_t i = 0; i < paths.size(); ++i) {
        try {
            import.ImportLog(paths[i]);
        } catch (const OrvError& error) {
            const size_t unread = paths.size() - i - 1;
            if (unread == 0)
                throw;
            throw OrvError(std::string(error.what()) + "; " +
                           (unread == 1 ? "the log chosen after it was"
                                        : "the " + std::to_string(unread) +
                                              " logs chosen after it were") +
                           " not read");
        }
    }
    const int count = import.ImportUpdateCount();
    ShowWrittenRows(grid, count);
    return count;
}
