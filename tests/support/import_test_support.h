#pragma once

#include "core/import/grid_rows_in_memory.h"
#include "core/import/log_import.h"
#include "core/store/item_list.h"
#include "tests/support/temporary_folder.h"

#include <initializer_list>
#include <string>
#include <vector>

// An item list and a grid to import into, line by line.
struct ImportBench {
    explicit ImportBench(std::initializer_list<std::string> records = {}) {
        for (const std::string& record : records)
            items.Add(record);
    }

    void Lines(std::initializer_list<std::string> lines) {
        for (const std::string& line : lines)
            import.ImportLine(line);
    }

    // The record in grid row `row`, empty when the import wrote fewer rows.
    std::string Row(int row = 1) const {
        return row <= import.ImportUpdateCount() ? grid.Row(row) : std::string();
    }

    std::vector<std::string> Records() const { return {items.begin(), items.end()}; }

    ItemList items{"en_US"};
    GridRowsInMemory grid;
    LogImport import{items, grid};
};
