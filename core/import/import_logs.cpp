#include "core/import/import_logs.h"

#include "core/store/item_grid_rows.h"
#include "core/import/log_import.h"

int ImportLogs(std::span<const std::string> paths, ItemList& items, ItemGridRows& grid) {
    LogImport import(items, grid);
    for (const std::string& path : paths)
        import.ImportLog(path);
    const int count = import.ImportUpdateCount();
    ShowWrittenRows(grid, count);
    return count;
}
