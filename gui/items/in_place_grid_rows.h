#pragma once

#include "core/store/item_grid_rows.h"

class StringGrid;

// The item grid as a follow writes it while the user works with it: a changed record goes
// into the row that shows its item, or into a new row at the end, and whatever else the grid
// shows stays. The row numbers of the writer are not used, and the grid never has to grow for
// them.
class InPlaceGridRows : public ItemGridRows {
public:
    InPlaceGridRows(ItemGridRows& display, const StringGrid& sgOrv)
        : display_(display), sgOrv_(sgOrv) {}

    int RowCount() const override;
    void SetRowCount(int) override {}
    void FillGridRow(int row, std::string_view record) override;
    void ClearGridRow(int) override {}

    // The row that shows the record's item; 0 when none does.
    int RowOfItem(std::string_view record) const;

private:
    ItemGridRows& display_;
    const StringGrid& sgOrv_;
};
