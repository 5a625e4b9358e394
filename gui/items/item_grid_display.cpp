/*
 * Writes item records into the grid and keeps the status label in step. A row is stored as record
 * text in the grid's model, and the decoder that the constructor installs there splits it into
 * cells. Row 0 is the header, so the entry at list position p stands in row p + 1 when all items
 * are shown. The label's last form is remembered, so that a recount can change the number and keep
 * the wording.
 */
#include "gui/items/item_grid_display.h"

#include "core/base/text.h"
#include "core/store/grid_columns.h"
#include "core/store/item_list.h"
#include "gui/widgets/busy_cursor.h"
#include "gui/widgets/game_text.h"
#include "gui/widgets/string_grid.h"
#include "gui/widgets/string_grid_model.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <vector>

ItemGridDisplay::ItemGridDisplay(StringGrid& sgOrv, QLabel& lblFilter, QPushButton& btnShowAll)
    : sgOrv_(sgOrv), lblFilter_(lblFilter), btnShowAll_(btnShowAll),
      model_(*qobject_cast<StringGridModel*>(sgOrv.model())) {
    model_.SetRowDecoder([](std::string_view record, std::vector<std::string>& cells) {
        const GridRowCells recordCells = CellsOfRecord(record);
        cells.assign(recordCells.begin(), recordCells.end());
    });
}

void ItemGridDisplay::SetUpColumns() {
    const QFontMetrics metrics(sgOrv_.font());
    for (int c = 0; c < ItemFieldCount; ++c) {
        sgOrv_.SetCells(c, 0, ColumnHeaders[c]);
        sgOrv_.SetColWidths(c, metrics.horizontalAdvance(FromGameText(ColumnWidthSamples[c])) + 4);
    }
}

int ItemGridDisplay::RowCount() const {
    return sgOrv_.RowCount();
}

void ItemGridDisplay::SetRowCount(int rows) {
    sgOrv_.SetRowCount(rows);
}

// The row keeps the record; its cells are made from it when they are shown or read.
void ItemGridDisplay::FillGridRow(int row, std::string_view record) {
    model_.SetRowSource(row, record);
}

void ItemGridDisplay::FillGridRows(int firstRow, std::span<const std::string_view> records,
                                   int jobs) {
    model_.SetRowSources(firstRow, records, jobs);
}

void ItemGridDisplay::ClearGridRow(int row) {
    sgOrv_.SetRowCells(row, {});
}

void ItemGridDisplay::ShowAllItems(const ItemList& items) {
    const BusyCursor busy;
    // The header takes one row, and at least one item row stays: an empty list gives max(0 + 1, 2)
    // = 2, and row 1 is then blanked.
    SetRowCount(std::max(items.Count() + 1, 2));
    if (items.Empty())
        ClearGridRow(1);
    int row = 1;
    for (const std::string& record : items)
        FillGridRow(row++, record);
    ShowCount(items.Count(), ItemsTotalText);
    btnShowAll_.hide();
    if (sgOrv_.window()->isVisible())
        sgOrv_.setFocus();
}

void ItemGridDisplay::btnShowAllClick(const ItemList& items) {
    // The key is read before the refill, after which the same row number can stand for another
    // item.
    const std::string type = sgOrv_.Cells(0, sgOrv_.Row());
    const std::string name = sgOrv_.Cells(1, sgOrv_.Row());
    ShowAllItems(items);
    const int position = items.FindItem(type, name);
    if (position >= 0)
        sgOrv_.SetRow(position + 1);
}

void ItemGridDisplay::ShowCount(int count, std::string_view text) {
    // Only a view is kept, so the text must outlive this object, as the string constants do.
    countText_ = text;
    // Ends the import form; otherwise the next recount would bring the old number of updates back.
    importUpdates_.reset();
    lblFilter_.setText(QString::number(count) + FromGameText(text));
}

void ItemGridDisplay::ShowUpdateCount(int updates, int records) {
    countText_ = UpdatesText;
    importUpdates_ = updates;
    QString text = QString::number(updates) + FromGameText(UpdatesText);
    if (records > 0)
        text += ", " + QString::fromStdString(Counted(records, "record"));
    lblFilter_.setText(text);
}

void ItemGridDisplay::RecountShownRecords(int records) {
    if (importUpdates_)
        ShowUpdateCount(*importUpdates_, records);
    else
        ShowCount(records, countText_);
}
