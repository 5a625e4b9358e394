#pragma once

#include "core/store/item_grid_rows.h"

#include <string>
#include <utility>
#include <vector>

// The item grid as a follow writes it while the user works with it: it notes the item of each
// record written, for the item view to show the records at their places once the follow's
// poll is over and the list holds them. The writer's row numbers are not used, and the grid
// never has to grow for them.
class FollowedRows : public ItemGridRows {
public:
    // An item's Type and Name fields.
    struct Item {
        std::string type;
        std::string name;
    };

    int RowCount() const override;
    void SetRowCount(int) override {}
    void FillGridRow(int row, std::string_view record) override;
    void ClearGridRow(int) override {}

    // The items written since the last call, the newest last.
    std::vector<Item> TakeItems() { return std::exchange(items_, {}); }

private:
    std::vector<Item> items_;
};
