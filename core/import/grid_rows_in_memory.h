#pragma once

#include "core/base/parallel_ranges.h"
#include "core/store/item_grid_rows.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Grid rows held as record texts, for an import without a window (orv-cli, tests, benchmarks).
// Row 0 is the header row and holds no record; an empty row holds the empty text.
class GridRowsInMemory : public ItemGridRows {
public:
    explicit GridRowsInMemory(int rows = 2) : rows_(rows) {}

    int RowCount() const override { return static_cast<int>(rows_.size()); }
    void SetRowCount(int rows) override { rows_.resize(rows); }
    void FillGridRow(int row, std::string_view record) override { rows_.at(row) = record; }
    void ClearGridRow(int row) override { rows_.at(row).clear(); }
    void FillGridRows(int firstRow, std::span<const std::string_view> records, int jobs) override {
        ForEachStretch(records.size(), jobs, [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                FillGridRow(firstRow + static_cast<int>(i), records[i]);
        });
    }

    const std::string& Row(int row) const { return rows_.at(row); }
    // Rows 1 to `count`.
    std::span<const std::string> Rows(int count) const {
        return std::span<const std::string>(rows_).subspan(1, static_cast<size_t>(count));
    }

private:
    std::vector<std::string> rows_;
};
