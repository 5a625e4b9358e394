/*
 * Redirects record writes to rows found by content: the lookup reads type and name from sgOrv_,
 * and the write itself goes through display_, so both must stand for the same grid.
 */
#include "gui/items/in_place_grid_rows.h"

#include "core/store/item_record.h"
#include "gui/widgets/string_grid.h"

#include <limits>

int InPlaceGridRows::RowCount() const {
    return std::numeric_limits<int>::max();
}

void InPlaceGridRows::FillGridRow(int, std::string_view record) {
    int row = RowOfItem(record);
    if (row == 0) {
        const int rows = display_.RowCount();
        // Two rows are the header and one item row. If that one is blank it is filled; otherwise a
        // grid of 5 rows grows to 6 and the record goes into row 5.
        const bool onlyAnEmptyRow =
            rows == 2 && sgOrv_.Cells(FieldType, 1).empty() && sgOrv_.Cells(FieldName, 1).empty();
        row = onlyAnEmptyRow ? 1 : rows;
        if (!onlyAnEmptyRow)
            display_.SetRowCount(rows + 1);
    }
    display_.FillGridRow(row, record);
}

int InPlaceGridRows::RowOfItem(std::string_view record) const {
    const std::string_view type = GetFieldView(record, FieldType);
    const std::string_view name = GetFieldView(record, FieldName);
    // Row 0 is the header, which leaves 0 free to mean "not found".
    for (int row = 1; row < display_.RowCount(); ++row)
        if (sgOrv_.Cells(FieldType, row) == type && sgOrv_.Cells(FieldName, row) == name)
            return row;
    return 0;
}
