#pragma once

#include "core/store/item_grid_rows.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Grid rows held as record texts, for an import without a window (orv-cli, tests, benchmarks).
// Row 0 is the header row and holds no record; an empty row holds the empty text.
class GridRowsInMemory : public ItemGridRows {
public:
    explicit GridRowsInMemory(int rows = 2) : rows_(rows) {}

    int RowCount() const override { return static_cast<int>(rows_.size()); }
    void SetRowCount(int rows) override { rows_.resize(rows); }
    void FillGridRow(int row, std::string_view record) override { rows_.at(row) = record; }
    void TakeGridRow(int row, std::string record) override { rows_.at(row) = std::move(record); }
    void ClearGridRow(int row) override { rows_.at(row).clear(); }

    const std::string& Row(int row) const { return rows_.at(row); }
    // Rows 1 to `count`.
    std::span<const std::string> Rows(int count) const {
        return std::span<const std::string>(rows_).subspan(1, static_cast<size_t>(count));
    }

private:
    std::vector<std::string> rows_;
};
