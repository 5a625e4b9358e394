#pragma once

#include <string_view>

// The item grid as the core sees it: numbered rows (row 0 is the header) that each take the
// cells of one record.
class ItemGridRows {
public:
    virtual ~ItemGridRows() = default;
    virtual int RowCount() const = 0;
    virtual void SetRowCount(int rows) = 0;
    // Writes the 23 cells of `row` from the record; the row must exist.
    virtual void FillGridRow(int row, std::string_view record) = 0;
    // Empties the 23 cells of `row`.
    virtual void ClearGridRow(int row) = 0;
};
