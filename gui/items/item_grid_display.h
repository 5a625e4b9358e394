#pragma once

#include "core/store/grid_columns.h"
#include "core/store/item_grid_rows.h"

#include <optional>
#include <string_view>

class ItemList;
class QLabel;
class QPushButton;
class StringGrid;
class StringGridModel;

// The status texts of the item view: a count followed by one of these.
constexpr const char* ItemsTotalText = " items total";
constexpr const char* ItemsFilteredText = " items filtered";
constexpr const char* UpdatesText = " updates";
constexpr const char* ItemsFoundText = " items found";
constexpr const char* FoundInFilterText = " found in filter";

// The item grid sgOrv as the item view shows it: one header row, one row per record. It is
// also the ItemGridRows through which the import and the filter write their rows.
class ItemGridDisplay : public ItemGridRows {
public:
    ItemGridDisplay(StringGrid& sgOrv, QLabel& lblFilter, QPushButton& btnShowAll);

    // Writes the headers into row 0 and sets each column's width from its sample text.
    void SetUpColumns();

    int RowCount() const override;
    void SetRowCount(int rows) override;
    void FillGridRow(int row, std::string_view record) override;
    void ClearGridRow(int row) override;
    void FillGridRows(int firstRow, std::span<const std::string_view> records, int jobs) override;

    // Fills the grid with every entry of the list, in list order.
    void ShowAllItems(const ItemList& items);
    // Shows all items again, keeping the current row's item current.
    void btnShowAllClick(const ItemList& items);
    // Sets lblFilter to the count followed by one of the texts above.
    void ShowCount(int count, std::string_view text);
    // An import's result: the count of updates followed by UpdatesText and the count of the
    // records they made ("474 updates, 412 records"); "0 updates" alone when nothing changed.
    void ShowUpdateCount(int updates, int records);
    // lblFilter counts these records in the form it has: the count of an import's updates
    // stays, and the records are counted in their place.
    void RecountShownRecords(int records);

private:
    StringGrid& sgOrv_;
    QLabel& lblFilter_;
    QPushButton& btnShowAll_;
    StringGridModel& model_; // sgOrv's own, for the whole life of the grid
    std::string_view countText_ = ItemsTotalText;
    std::optional<int> importUpdates_; // while lblFilter shows an import's result
};
