#pragma once

#include <Qt>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/filter/filter_index.h"
#include "gui/items/followed_rows.h"
#include "gui/items/item_grid_display.h"

#include "core/filter/filter_criteria.h"

class ItemList;
class QString;
class QLabel;
class QLineEdit;
class QPushButton;
class QUndoStack;
class QWidget;
class StringGrid;
class TfrmFlags;

// The item view of the main window: the item grid sgOrv with its buttons, its status label and
// its search field, over the item list it is given. It shows all items or a selection of them,
// narrowed to the names that hold the search text, in list order or ordered by a column; it
// edits them in place and runs the grid's key commands; every accepted change goes into the
// list at once, and onto the undo stack. "Cancel Filter", the search and the grid's events are
// handled here; "Read log", "Follow log…", "Merge item file…", "Export…" and "Set Filter" are
// the window's commands, which the window connects.
class ItemView {
public:
    // Creates the grid in `area` and the buttons and the label in `strip`; whoever holds the
    // view lays them out.
    ItemView(ItemList& items, QWidget& strip, QWidget& area);
    ~ItemView();
    ItemView(const ItemView&) = delete;
    ItemView& operator=(const ItemView&) = delete;

    // Start-up: the column headers and widths.
    void SetUpColumns();
    // Created once, after the window's start-up and the filter dialog.
    void CreatePropertiesDialog();

    // The view switch: the item view is shown exactly when its grid is. "Cancel Filter" shows
    // with it while the grid holds a selection (a filter's, an import's or a merge's rows).
    bool IsShown() const;
    void SetShown(bool shown);

    // Fills the grid with every item in list order, empties the search field and ends a pending
    // item pick.
    void ShowAllItems();
    void btnShowAllClick();
    void FillGridRow(int row, std::string_view record);
    // sgOrv as the import and a merge write it: they write their records in list order, and no
    // filter, search or column order stays.
    ItemGridRows& GridRows();
    // sgOrv as a follow writes it: the records are noted for ShowFollowedRecords.
    ItemGridRows& FollowRows() { return followedRows_; }
    // Shows the records a follow has written since the last call as the list holds them now:
    // each leaves its item's row and goes where the grid's order puts it (list order, or the
    // column order while the rows are ordered by a column), if it matches the filter set and
    // the search text; the newest shown becomes the current row.
    void ShowFollowedRecords();
    // The records of the rows the grid shows, in row order; a row whose item is no longer in
    // the list is left out.
    std::vector<std::string_view> ShownRecords() const;
    // Sets lblFilter to the count followed by one of the texts of ItemGridDisplay.
    void ShowCount(int count, std::string_view text) { display_.ShowCount(count, text); }
    // An import's result: "N updates, M records", or "0 updates" when nothing changed.
    void ShowUpdateCount(int updates, int records) { display_.ShowUpdateCount(updates, records); }
    // After a follow has written into the grid: lblFilter counts the records the grid shows
    // now, in the form it had (all items, a filter's or an import's records).
    void RecountShownRecords() {
        display_.RecountShownRecords(static_cast<int>(ShownRecords().size()));
    }
    // A filter run: the grid shows the matching items whose names hold the search text, the
    // label their count, and "Cancel Filter" shows, also when nothing matches.
    void ApplyFilter(const FilterCriteria& criteria);
    // The search field's text has changed: the grid shows the items of the filter set, or all
    // items, whose names hold it, ignoring letter case (A to Z), in list order.
    void edtSearchChange();
    // A click on a column's header orders the rows shown by that column, a second click on
    // the same column the other way round; the list keeps its own order.
    void sgOrvHeaderClick(int col);
    // Orders the rows shown by the column, as a click on its header does, and marks it.
    void OrderRowsBy(int col, bool descending);
    // The grid shows a merge's records, these items among them added and the others improved:
    // each row's tooltip says which, and added rows are drawn in italics, until the grid is
    // filled anew.
    void MarkMergedRows(const std::vector<std::string>& addedItems);
    // The grid holds a selection of the items: "Cancel Filter" shows, until all items are.
    void ShowCancelFilter();
    // A pick for the slot of this name is pending: lblPick says what it waits for until the
    // pick completes or all items are shown.
    void StartSlotPick(const std::string& slotName);

    // Editing in the grid and its key commands.
    void sgOrvDblClick();
    void sgOrvGetEditText(int col, int row, std::string& text);
    void sgOrvSetEditText(int col, int row, const std::string& text);
    void sgOrvKeyUp(int key, Qt::KeyboardModifiers modifiers);

    QPushButton* const btnImport;
    QPushButton* const btnFollow;
    QPushButton* const btnMerge;
    QPushButton* const btnExport;
    QLabel* const lblFilter;
    QPushButton* const btnFilter;
    QPushButton* const btnShowAll;
    // Ctrl+F of the window gives it the focus; Esc empties it.
    QLineEdit* const edtSearch;
    StringGrid* const sgOrv;
    // Above the grid while a pick is pending.
    QLabel* const lblPick;
    // The properties dialog, null until CreatePropertiesDialog.
    TfrmFlags* frmFlags = nullptr;

    // The last opening of the cell editor; position is the row's entry in the list, or -1.
    struct {
        std::string text;
        int row = 0;
        int column = 0;
        int position = -1;
    } EditSnapshot;
    // While set, the next opening of the cell editor picks the row's item for a wear slot
    // instead of editing it.
    bool SlotPickPending = false;
    // A pick took the item of this name; the grid and the item list are as they were.
    std::function<void(const std::string& itemName)> OnSlotPicked;
    // An edit or a delete, or its undo or redo, has changed the item list.
    std::function<void()> OnItemsChanged;
    // Where each change goes, to be undone; set once the stack exists, none keeps no changes.
    QUndoStack* UndoStack = nullptr;

private:
    void ConnectHandlers();
    int PositionOfRow(int row) const;
    void CompleteSlotPick(int col, int row);
    void EditProperties(int row, const std::string& letters);
    void CancelEdit();
    void CopyItemSummary() const;
    void DeleteCommand();
    void TellItemsChanged() const;
    // The grid is about to be filled anew in list order: the filter set, the search text and
    // the sort mark go.
    void LeaveSelection();
    void ShowMatches();
    // A change just made, `before` replaced by `after`, goes onto the undo stack.
    void RecordChange(const QString& what, const std::optional<std::string>& before,
                      const std::optional<std::string>& after);
    // An undo or redo: `out` leaves the list and `in` enters it.
    void ReplaceRecord(const std::optional<std::string>& out, const std::optional<std::string>& in);
    // Takes the row of a record no longer in the list out of the grid.
    void RemoveShownRow(int row);
    // The row that shows the item, 0 when none does.
    int RowOfItem(std::string_view type, std::string_view name) const;
    // The row that shows the item, at `position` in the list; 0 when none does.
    int RowOfListed(const FollowedRows::Item& item, int position) const;
    // Takes the row out, leaving one empty row in its place when it is the last.
    void TakeOutRow(int row);
    // Puts the record, at `position` in the list, into a row of its own where the grid's order
    // puts it; returns that row.
    int PutRecordInOrder(std::string_view record, int position);
    // Whether a row that shows the record goes after the row `row`.
    bool GoesAfterRow(std::string_view record, int position, int row) const;
    void EndSlotPick();
    QString CellTipOf(int col, int row) const;
    // Whether the merge whose records the grid shows added the row's item; none when the grid
    // shows no merge's records or the row none of them.
    std::optional<bool> MergeAddedRow(int row) const;

    ItemList& items_;
    ItemGridDisplay display_;
    FilterIndex filterIndex_; // what the filter reads of the list, kept between filters
    FollowedRows followedRows_;
    // The criteria of the filter set, none while all items (or an import's) are the base.
    std::optional<FilterCriteria> filter_;
    bool selectionShown_ = false;
    // While the grid shows a merge's records: the ItemKey of each, and whether it was added.
    std::unordered_map<std::string, bool> mergedItems_;
};
