/*
 * Runs the item grid with its search field, filter, sorting, cell editing and undo. Control enters
 * through the callbacks that ConnectHandlers sets, through the calls that fill or narrow the grid,
 * and through the undo closures. A row does not know its list position: it is looked up again by
 * Type and Name, because an edit can move a record. sgOrvGetEditText fills EditSnapshot when an
 * editor opens, and sgOrvSetEditText commits against it. The filter, search text, merge marks and
 * sort mark describe what the grid shows, and LeaveSelection drops them together.
 */
#include "gui/items/item_view.h"

#include <QAction>
#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStringList>
#include <QUndoStack>

#include <utility>

#include "core/base/orv_error.h"
#include "core/base/parallel_ranges.h"
#include "core/base/text.h"
#include "core/filter/apply_filter.h"
#include "core/filter/filter_match.h"
#include "core/store/column_order.h"
#include "core/store/grid_columns.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"
#include "core/store/item_summary.h"
#include "core/store/property_flags.h"
#include "gui/items/properties_dialog.h"
#include "gui/widgets/busy_cursor.h"
#include "gui/widgets/error_handler.h"
#include "gui/widgets/game_text.h"
#include "gui/widgets/made_change.h"
#include "gui/widgets/string_grid.h"

namespace {

QFont BoldFont(QFont font) {
    font.setBold(true);
    return font;
}

QPushButton* BoldButton(const char* text, QWidget& parent) {
    auto* button = new QPushButton(text, &parent);
    button->setFont(BoldFont(button->font()));
    return button;
}

// Bold, underlined, 12 pixels, centred, in the palette's text colour, so that a dark palette
// keeps it legible.
QLabel* StatusLabel(QWidget& parent) {
    auto* label = new QLabel(&parent);
    QFont font = BoldFont(label->font());
    font.setUnderline(true);
    font.setPixelSize(12);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* PickLabel(QWidget& parent) {
    auto* label = new QLabel(&parent);
    label->setFont(BoldFont(label->font()));
    label->setContentsMargins(4, 2, 4, 2);
    // The slot name is put into this text at run time; as plain text, no character in it is taken
    // for markup.
    label->setTextFormat(Qt::PlainText);
    label->hide();
    return label;
}

bool IsNumberColumn(int col) {
    return col >= FieldLv && col <= FieldValue;
}

// The typed text as a field value, trimmed. A "|" would split the record into more fields
// and a control character could break its line in the item file: each becomes a space.
std::string FieldText(std::string_view typed) {
    std::string text(typed);
    for (char& c : text)
        if (c == '|' || static_cast<unsigned char>(c) < 32)
            c = ' ';
    return Trim(text);
}

// A whole number in plain decimal; text that is not a number, and 0, become the empty field.
std::string NumberFieldText(std::string_view value) {
    const int32_t number = ParseInteger(value).value_or(0);
    return number == 0 ? std::string() : std::to_string(number);
}

// Rewrites one field of the entry at `position`: delete and add, which may move it. Returns
// the record as the list now holds it; none when a line equal to it was there already.
std::optional<std::string> ChangeField(ItemList& items, int position, int field,
                                       std::string_view value) {
    // A copy, because the entry itself is deleted before the changed line is added. Positions
    // taken before this call may be wrong after it.
    std::string record = items.At(position);
    SetField(record, field, value);
    items.Delete(position);
    if (!items.Add(record))
        return std::nullopt;
    return record;
}

bool SameItem(std::string_view a, std::string_view b) {
    return GetFieldView(a, FieldType) == GetFieldView(b, FieldType) &&
           GetFieldView(a, FieldName) == GetFieldView(b, FieldName);
}

// The position of the entry that is this very line, or -1.
int PositionOfLine(const ItemList& items, std::string_view line) {
    // Entries can share Type and Name and differ elsewhere, so the scan goes on from the found
    // position while the item stays the same. A result of -1 from FindItem ends the loop before
    // the list is read.
    for (int position =
             items.FindItem(GetFieldView(line, FieldType), GetFieldView(line, FieldName));
         position >= 0 && position < items.Count() && SameItem(items.At(position), line);
         ++position)
        if (items.At(position) == line)
            return position;
    return -1;
}

QString ItemNameOf(std::string_view record) {
    return FromGameText(GetFieldView(record, FieldName));
}

QLineEdit* SearchField(QWidget& parent) {
    auto* field = new QLineEdit(&parent);
    field->setPlaceholderText("Find a name");
    field->setClearButtonEnabled(true);
    field->setToolTip("The items whose names hold this text (Ctrl+F; Esc empties it)");
    return field;
}

// The count's text for a selection by the filter set, the search text, both or neither.
std::string_view CountTextOf(bool filtered, bool searched) {
    if (filtered)
        return searched ? FoundInFilterText : ItemsFilteredText;
    return searched ? ItemsFoundText : ItemsTotalText;
}

void PutOnClipboard(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard)
        clipboard->setText(text);
    // setText reports no failure, so the text is read back and compared.
    if (!clipboard || clipboard->text() != text)
        throw OrvError("Cannot open clipboard");
}

} // namespace

// display_ is built from the dereferenced widget pointers, so sgOrv, lblFilter and btnShowAll must
// be declared before it in the class: members are initialised in the order of declaration, not in
// the order written here.
ItemView::ItemView(ItemList& items, QWidget& strip, QWidget& area)
    : btnImport(BoldButton("Read log", strip)), btnFollow(BoldButton("Follow log…", strip)),
      btnMerge(BoldButton("Merge item file…", strip)), btnExport(BoldButton("Export…", strip)),
      lblFilter(StatusLabel(strip)), btnFilter(BoldButton("Set Filter", strip)),
      btnShowAll(BoldButton("Cancel Filter", strip)), edtSearch(SearchField(strip)),
      sgOrv(new StringGrid(ItemFieldCount, 2, 1, 0, &area)), lblPick(PickLabel(area)),
      items_(items), display_(*sgOrv, *lblFilter, *btnShowAll) {
    btnShowAll->hide();
    sgOrv->SetColumnsResizable();
    ConnectHandlers();
}

// The grid outlives the view in its parent; nothing it reports may reach the view any more.
ItemView::~ItemView() {
    sgOrv->OnGetEditText = nullptr;
    sgOrv->OnSetEditText = nullptr;
    sgOrv->OnKeyUp = nullptr;
    sgOrv->OnDblClick = nullptr;
    sgOrv->CellTip = nullptr;
    sgOrv->RowInItalics = nullptr;
    sgOrv->SetOnHeaderClick(nullptr);
    // The search field's textChanged is connected with btnShowAll as its context object, so that
    // button is the receiver to name here.
    QObject::disconnect(edtSearch, nullptr, btnShowAll, nullptr);
}

void ItemView::ConnectHandlers() {
    QObject::connect(btnShowAll, &QPushButton::clicked, btnShowAll,
                     Guarded([this] { btnShowAllClick(); }));
    QObject::connect(edtSearch, &QLineEdit::textChanged, btnShowAll,
                     Guarded([this] { edtSearchChange(); }));
    auto* emptySearch = new QAction(edtSearch);
    emptySearch->setShortcut(Qt::Key_Escape);
    // The shortcut works only while the search field has the focus, which leaves Esc in the grid
    // free to cancel an edit.
    emptySearch->setShortcutContext(Qt::WidgetShortcut);
    edtSearch->addAction(emptySearch);
    QObject::connect(emptySearch, &QAction::triggered, edtSearch, &QLineEdit::clear);
    sgOrv->SetOnHeaderClick([this](int col) { RunGuarded([&] { sgOrvHeaderClick(col); }); });
    sgOrv->OnDblClick = [this] { RunGuarded([this] { sgOrvDblClick(); }); };
    sgOrv->CellTip = [this](int col, int row) { return CellTipOf(col, row); };
    // A row that no merge touched has no value here and stays upright, just like a row the merge
    // only improved.
    sgOrv->RowInItalics = [this](int row) { return MergeAddedRow(row).value_or(false); };
    sgOrv->OnGetEditText = [this](int col, int row, std::string& text) {
        RunGuarded([&] { sgOrvGetEditText(col, row, text); });
    };
    sgOrv->OnSetEditText = [this](int col, int row, const std::string& text) {
        RunGuarded([&] { sgOrvSetEditText(col, row, text); });
    };
    sgOrv->OnKeyUp = [this](int key, Qt::KeyboardModifiers modifiers) {
        RunGuarded([&] { sgOrvKeyUp(key, modifiers); });
    };
}

void ItemView::SetUpColumns() {
    display_.SetUpColumns();
}

void ItemView::CreatePropertiesDialog() {
    // The dialog's parent is the window that holds the grid at this moment, so the grid must be in
    // its final window by now. EditProperties dereferences frmFlags, so this has to run before a
    // Properties cell is edited.
    frmFlags = new TfrmFlags(sgOrv->window());
}

bool ItemView::IsShown() const {
    // isHidden tells only whether the grid itself was hidden, so the view counts as shown even
    // while its window is not yet on the screen.
    return !sgOrv->isHidden();
}

void ItemView::SetShown(bool shown) {
    for (QWidget* control : {static_cast<QWidget*>(sgOrv), static_cast<QWidget*>(btnImport),
                             static_cast<QWidget*>(btnFollow), static_cast<QWidget*>(btnMerge),
                             static_cast<QWidget*>(btnExport), static_cast<QWidget*>(btnFilter),
                             static_cast<QWidget*>(lblFilter), static_cast<QWidget*>(edtSearch)})
        control->setVisible(shown);
    // These two also depend on state: selectionShown_ and SlotPickPending remember, while the view
    // is hidden, whether each control should come back.
    btnShowAll->setVisible(shown && selectionShown_);
    lblPick->setVisible(shown && SlotPickPending);
}

void ItemView::ShowAllItems() {
    LeaveSelection();
    display_.ShowAllItems(items_);
    selectionShown_ = false;
    EndSlotPick();
}

void ItemView::btnShowAllClick() {
    // This leaves the rows and the current row as they are, so the display can still read the
    // current item's key before it refills the grid.
    LeaveSelection();
    display_.btnShowAllClick(items_);
    selectionShown_ = false;
    EndSlotPick();
}

void ItemView::ShowCancelFilter() {
    selectionShown_ = true;
    btnShowAll->setVisible(IsShown());
}

void ItemView::StartSlotPick(const std::string& slotName) {
    SlotPickPending = true;
    lblPick->setText("Choose the item for the " + FromGameText(slotName) +
                     " slot: double-click it, or Cancel Filter");
    lblPick->setVisible(IsShown());
}

// Expects the grid to show the merge's rows already: each is first noted as improved, then those
// in addedItems are changed to added. Keys that no row shows are passed over. The marks go by item
// and not by row number, so they stay right when the rows are sorted.
void ItemView::MarkMergedRows(const std::vector<std::string>& addedItems) {
    for (int row = 1; row < sgOrv->RowCount(); ++row)
        mergedItems_.emplace(ItemKey(sgOrv->Cells(FieldType, row), sgOrv->Cells(FieldName, row)),
                             false);
    for (const std::string& key : addedItems)
        if (const auto merged = mergedItems_.find(key); merged != mergedItems_.end())
            merged->second = true;
    // The italics are asked for through RowInItalics while painting, so the rows have to be
    // painted again.
    sgOrv->viewport()->update();
}

// Gives true for a row the merge added, false for one it improved, and no value for a row outside
// the merge or when no marks are kept.
std::optional<bool> ItemView::MergeAddedRow(int row) const {
    if (mergedItems_.empty())
        return std::nullopt;
    const auto merged =
        mergedItems_.find(ItemKey(sgOrv->Cells(FieldType, row), sgOrv->Cells(FieldName, row)));
    if (merged == mergedItems_.end())
        return std::nullopt;
    return merged->second;
}

// A Properties cell's letters spelled out; a merged row tells what the merge did to it.
QString ItemView::CellTipOf(int col, int row) const {
    QStringList lines;
    if (col == FieldProperties)
        if (const std::string names = FlagLettersToNames(sgOrv->Cells(col, row)); !names.empty())
            lines << FromGameText(names);
    if (const std::optional<bool> added = MergeAddedRow(row))
        lines << (*added ? "Added by the merge" : "Improved by the merge");
    return lines.join('\n');
}

void ItemView::EndSlotPick() {
    SlotPickPending = false;
    lblPick->hide();
}

ItemGridRows& ItemView::GridRows() {
    // The caller is about to write rows of its own, so a filter, search text or sort mark left
    // standing would describe rows that are gone.
    LeaveSelection();
    return display_;
}

void ItemView::LeaveSelection() {
    filter_.reset();
    mergedItems_.clear();
    // Without the blocker, clearing the field would run edtSearchChange, and ShowMatches would
    // refill the grid in the middle of the caller's work.
    const QSignalBlocker quiet(edtSearch);
    edtSearch->clear();
    sgOrv->HideSortMark();
}

void ItemView::FillGridRow(int row, std::string_view record) {
    display_.FillGridRow(row, record);
}

// Gives the records in the order of the rows and leaves out rows with no entry in the list, such
// as the blank one. The views point into the list's entries, so they must not be used after the
// list changes.
std::vector<std::string_view> ItemView::ShownRecords() const {
    std::vector<std::string_view> records;
    for (int row = 1; row < sgOrv->RowCount(); ++row)
        if (const int position = PositionOfRow(row); position >= 0)
            records.push_back(items_.At(position));
    return records;
}

void ItemView::ApplyFilter(const FilterCriteria& criteria) {
    const BusyCursor busy;
    filter_ = criteria;
    ShowMatches();
}

void ItemView::edtSearchChange() {
    ShowMatches();
}

// Without a filter set the grid shows all items, narrowed by the search text; "Cancel Filter"
// shows while a filter is set.
void ItemView::ShowMatches() {
    // The search text goes into a copy, so filter_ stays as it was set, and emptying the search
    // field brings back the filter's whole selection.
    FilterCriteria criteria = filter_.value_or(FilterCriteria());
    criteria.NameSearchText = LowerCaseAZ(ToGameText(edtSearch->text()));
    sgOrv->HideSortMark();
    mergedItems_.clear();
    ShowCount(FillGridWithMatches(criteria, items_, filterIndex_, display_, AllCores()),
              CountTextOf(filter_.has_value(), !criteria.NameSearchText.empty()));
    if (filter_) {
        ShowCancelFilter();
    } else {
        selectionShown_ = false;
        btnShowAll->hide();
    }
}

// Moves the followed items to their places without refilling the grid, so the filter, the search
// text and the sort order stay. Each item's old row is taken out, and the record goes in again
// only if it still matches. The row placed last becomes the current one.
void ItemView::ShowFollowedRecords() {
    FilterCriteria criteria = filter_.value_or(FilterCriteria());
    criteria.NameSearchText = LowerCaseAZ(ToGameText(edtSearch->text()));
    // With neither a filter nor a search text there is no matcher, and each followed record is
    // shown.
    const std::optional<FilterMatcher> matcher = filter_ || !criteria.NameSearchText.empty()
                                                     ? std::optional(FilterMatcher(criteria))
                                                     : std::nullopt;
    int newest = 0;
    for (const FollowedRows::Item& item : followedRows_.TakeItems()) {
        // The list is asked again for each item, since a queued item may have moved or gone since
        // it was noted.
        const int position = items_.FindItem(item.type, item.name);
        if (position < 0)
            continue;
        if (const int row = RowOfListed(item, position); row > 0) {
            // The old row goes first, because the record's new values may belong elsewhere in the
            // sort order. Rows below it move up: with newest at 5, taking out row 3 makes it 4,
            // and taking out row 5 itself leaves none. This matters when the record no longer
            // matches and so gets no new row.
            TakeOutRow(row);
            if (row < newest)
                --newest;
            else if (row == newest)
                newest = 0;
        }
        if (matcher && !matcher->Matches(items_.At(position)))
            continue;
        const int row = PutRecordInOrder(items_.At(position), position);
        newest = row;
    }
    if (newest > 0)
        sgOrv->SetRow(newest);
}

int ItemView::RowOfItem(std::string_view type, std::string_view name) const {
    for (int row = 1; row < sgOrv->RowCount(); ++row)
        if (sgOrv->Cells(FieldName, row) == name && sgOrv->Cells(FieldType, row) == type)
            return row;
    return 0;
}

// In list order the rows' positions in the list rise: the row is found by halves.
int ItemView::RowOfListed(const FollowedRows::Item& item, int position) const {
    // Under a sort mark the list positions no longer rise from row to row, so halving would miss
    // rows; each row is compared instead.
    if (sgOrv->SortMarkColumn() >= 0)
        return RowOfItem(item.type, item.name);
    // Finds the first row whose position is not below the wanted one. With rows at positions 0, 2
    // and 5 and position 2 wanted, the range 1 to 4 tries row 2 and keeps it as the end, then
    // tries row 1 and moves past it, ending at row 2.
    int row = 1;
    int end = sgOrv->RowCount();
    while (row < end) {
        const int middle = row + (end - row) / 2;
        if (PositionOfRow(middle) < position)
            row = middle + 1;
        else
            end = middle;
    }
    // The search also ends somewhere for an item that is not shown, even past the last row, so the
    // row must prove to be this item.
    const bool shown = row < sgOrv->RowCount() && sgOrv->Cells(FieldName, row) == item.name &&
                       sgOrv->Cells(FieldType, row) == item.type;
    return shown ? row : 0;
}

void ItemView::TakeOutRow(int row) {
    if (sgOrv->RowCount() > 2)
        sgOrv->DeleteRow(row);
    else
        display_.ClearGridRow(1);
}

// The rows are in the grid's order: the first row the record goes before is found by halves.
int ItemView::PutRecordInOrder(std::string_view record, int position) {
    // An empty grid still has one blank item row; the record fills that row, as inserting would
    // leave the blank one standing beside it.
    const bool onlyAnEmptyRow = sgOrv->RowCount() == 2 && sgOrv->Cells(FieldType, 1).empty() &&
                                sgOrv->Cells(FieldName, 1).empty();
    int row = 1;
    if (!onlyAnEmptyRow) {
        int end = sgOrv->RowCount();
        while (row < end) {
            const int middle = row + (end - row) / 2;
            if (GoesAfterRow(record, position, middle))
                row = middle + 1;
            else
                end = middle;
        }
        sgOrv->InsertRow(row);
    }
    display_.FillGridRow(row, record);
    return row;
}

// Without a sort mark the list position decides, otherwise the cell in the marked column. The
// record is split into cells first, so that it is compared in the form the grid shows.
bool ItemView::GoesAfterRow(std::string_view record, int position, int row) const {
    const int col = sgOrv->SortMarkColumn();
    if (col < 0)
        return PositionOfRow(row) < position;
    return !GoesBefore(CellsOfRecord(record)[static_cast<size_t>(col)], sgOrv->Cells(col, row),
                       IsNumberColumn(col), sgOrv->SortMarkDescending());
}

void ItemView::sgOrvHeaderClick(int col) {
    // A column not yet marked is sorted ascending; a click on the marked column turns the
    // direction round.
    OrderRowsBy(col, sgOrv->SortMarkColumn() == col && !sgOrv->SortMarkDescending());
}

void ItemView::OrderRowsBy(int col, bool descending) {
    const BusyCursor busy;
    std::vector<std::string> cells;
    cells.reserve(static_cast<size_t>(sgOrv->RowCount() - 1));
    for (int row = 1; row < sgOrv->RowCount(); ++row)
        cells.push_back(sgOrv->Cells(col, row));
    // The result counts from 0 within cells, whose first entry came from grid row 1, so each index
    // is raised by one: index 0 means row 1.
    std::vector<int> rows = OrderByColumn(cells, IsNumberColumn(col), descending);
    for (int& row : rows)
        ++row; // after the header row
    sgOrv->OrderRows(rows);
    sgOrv->ShowSortMark(col, descending);
}

// A row reaches its record only through FindItem on its Type and Name cells.
int ItemView::PositionOfRow(int row) const {
    return items_.FindItem(sgOrv->Cells(FieldType, row), sgOrv->Cells(FieldName, row));
}

void ItemView::sgOrvDblClick() {
    sgOrv->SetEditorMode(true);
}

void ItemView::sgOrvGetEditText(int col, int row, std::string& text) {
    // The old text is kept for comparing and for cancelling. The position starts at -1, so an edit
    // stays without effect unless the lookup below finds the row's record.
    EditSnapshot = {text, row, col, -1};
    if (SlotPickPending) {
        CompleteSlotPick(col, row);
        return;
    }
    EditSnapshot.position = PositionOfRow(row);
    if (EditSnapshot.position == -1)
        return;
    // The Type cell is not edited here: the editor is closed again and the text put back.
    // sgOrvSetEditText ignores this column, so closing changes no record.
    if (col == FieldType) {
        sgOrv->SetEditorMode(false);
        sgOrv->SetCells(col, row, text);
        return;
    }
    if (col == FieldProperties) {
        sgOrv->SetEditorMode(false);
        sgOrv->SetCells(col, row, text);
        EditProperties(row, text);
    }
}

// The opening editor takes the row's item for the pending pick. While the pick is pending,
// closing the editor commits nothing, so the item stays as it was.
void ItemView::CompleteSlotPick(int col, int row) {
    // The editor must close before EndSlotPick, because SlotPickPending is what keeps
    // sgOrvSetEditText from committing.
    sgOrv->SetEditorMode(false);
    sgOrv->SetCells(col, row, EditSnapshot.text);
    const std::string itemName = sgOrv->Cells(FieldName, row);
    EndSlotPick();
    // The handler runs last, when the pick is already over, so a new pick that it starts is not
    // ended here.
    if (OnSlotPicked)
        OnSlotPicked(itemName);
}

// The properties dialog in place of the editor of a found item's Properties cell.
void ItemView::EditProperties(int row, const std::string& letters) {
    TfrmFlags& dialog = *frmFlags;
    for (int i = 0; i < PropertyFlagCount; ++i)
        dialog.SetCheckMark(i, letters.find(PropertyFlags[i].letter) != std::string::npos);
    // The window's left edge plus the widths of the columns before Properties puts the dialog near
    // that column.
    int left = sgOrv->window()->x();
    for (int col = 0; col < FieldProperties; ++col)
        left += sgOrv->ColWidths(col);
    dialog.SetFirstPlace(left, sgOrv->mapToGlobal(QPoint(0, 0)).y());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The letters are gathered in the order of PropertyFlags, whatever order the cell had. The
    // cell shows the letters, while the record gets the names made from them.
    std::string marked;
    for (int i = 0; i < PropertyFlagCount; ++i)
        if (dialog.CheckMark(i))
            marked += PropertyFlags[i].letter;
    sgOrv->SetCells(FieldProperties, row, marked);
    // A copy of the line as it was, taken before ChangeField deletes the entry; undo needs the
    // whole line to put it back.
    const std::string before = items_.At(EditSnapshot.position);
    const std::optional<std::string> after =
        ChangeField(items_, EditSnapshot.position, FieldProperties, FlagLettersToNames(marked));
    RecordChange("properties of " + ItemNameOf(before), before, after);
    TellItemsChanged();
}

// Commits an edit once the editor has closed; calls made while it is still open are ignored. A
// position of -1 means that the edit was cancelled or that the row has no record. Properties are
// written by EditProperties instead.
void ItemView::sgOrvSetEditText(int col, int row, const std::string& text) {
    if (SlotPickPending || sgOrv->EditorMode() || EditSnapshot.position == -1 || col == FieldType ||
        col == FieldProperties)
        return;
    std::string value = FieldText(text);
    if (IsNumberColumn(col))
        value = NumberFieldText(value);
    // An unchanged value leaves the record alone; the cell shows it as it was, so that a
    // name typed with spaces around it still finds its record.
    if (value == EditSnapshot.text) {
        sgOrv->SetCells(col, row, EditSnapshot.text);
        return;
    }
    const std::string before = items_.At(EditSnapshot.position);
    const std::optional<std::string> after = ChangeField(items_, EditSnapshot.position, col, value);
    RecordChange(FromGameText(ColumnHeaders[col]) + " of " + ItemNameOf(before), before, after);
    TellItemsChanged();
    // The cell is set to the cleaned value, so a number column in which text or 0 was typed goes
    // blank, as its field does.
    if (col >= FieldLv)
        sgOrv->SetCells(col, row, col == FieldACMod ? ArmourModifierCell(value) : value);
    if (col == FieldName) {
        // Looked up before ShowAllItems, which refills the rows so that this row may show another
        // item. The new name can move the record in the list, hence the refill and the jump to its
        // new row.
        const int position = items_.FindItem(sgOrv->Cells(FieldType, row), value);
        ShowAllItems();
        if (position != -1)
            sgOrv->SetRow(position + 1);
    }
}

void ItemView::sgOrvKeyUp(int key, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool itemRow = sgOrv->Row() >= 1;
    if (key == Qt::Key_Escape && sgOrv->EditorMode()) {
        CancelEdit();
    } else if ((key == Qt::Key_C || key == Qt::Key_Insert) && ctrl && itemRow) {
        CopyItemSummary();
    } else if (key == Qt::Key_Delete && ctrl && itemRow) {
        // The open edit's snapshot position would belong to another record after the
        // deletion: the edit is dropped first, and the row's own cells find the item.
        if (sgOrv->EditorMode())
            CancelEdit();
        DeleteCommand();
    } else if (key == Qt::Key_End && ctrl) {
        sgOrv->SetCol(0);
    }
}

// Esc: the commit that closing the editor makes then changes nothing.
void ItemView::CancelEdit() {
    EditSnapshot.position = -1;
    sgOrv->SetEditorMode(false);
    sgOrv->SetCells(EditSnapshot.column, EditSnapshot.row, EditSnapshot.text);
}

void ItemView::CopyItemSummary() const {
    const int position = PositionOfRow(sgOrv->Row());
    if (position != -1)
        PutOnClipboard(FromGameText(ItemSummary(items_.At(position))));
}

void ItemView::DeleteCommand() {
    const int row = sgOrv->Row();
    const int position = PositionOfRow(row);
    if (position == -1)
        return;
    // Copied before the deletion, as both the name in the undo text and the undo itself need the
    // line afterwards.
    const std::string deleted = items_.At(position);
    items_.Delete(position);
    RecordChange("deletion of " + ItemNameOf(deleted), deleted, std::nullopt);
    RemoveShownRow(row);
    TellItemsChanged();
}

// The rows after it move up; the grid keeps at least one item row.
void ItemView::RemoveShownRow(int row) {
    if (sgOrv->RowCount() > 2)
        sgOrv->DeleteRow(row);
    else
        display_.ClearGridRow(1);
    ShowCount(items_.Count(), ItemsTotalText);
}

void ItemView::TellItemsChanged() const {
    // The handler is optional; calling an empty std::function would throw.
    if (OnItemsChanged)
        OnItemsChanged();
}

void ItemView::RecordChange(const QString& what, const std::optional<std::string>& before,
                            const std::optional<std::string>& after) {
    if (!UndoStack)
        return;
    // The first closure undoes by taking after out and putting before in; the second does the
    // reverse. A deletion has no after, so its undo only adds. The same holds for an edit whose
    // result equalled a line already listed: undo adds the old line and leaves the other alone.
    // The lines are captured by copy but the view by pointer, so the closures must not run once
    // the view is gone.
    UndoStack->push(new MadeChange(
        what, [this, before, after] { RunGuarded([&] { ReplaceRecord(after, before); }); },
        [this, before, after] { RunGuarded([&] { ReplaceRecord(before, after); }); }));
}

// The grid shows the change as the edit did: a changed record of the same item in its row, the
// list with the record current when the item changed, and a deleted record's row goes.
void ItemView::ReplaceRecord(const std::optional<std::string>& out,
                             const std::optional<std::string>& in) {
    // An open edit holds a list position that the replacement may shift, so it is dropped before
    // the list changes.
    if (sgOrv->EditorMode())
        CancelEdit();
    // The whole line is looked for, not just the item: if the record has changed since, nothing is
    // deleted.
    if (out)
        if (const int position = PositionOfLine(items_, *out); position >= 0)
            items_.Delete(position);
    if (in)
        items_.Add(*in);
    const int row =
        out ? RowOfItem(GetFieldView(*out, FieldType), GetFieldView(*out, FieldName)) : 0;
    // The row can be refilled in place only if Type and Name are unchanged and the item is shown
    // now. After a rename, or when a filter hides the item, the whole list is shown instead, which
    // also ends the filter.
    if (in && out && row > 0 && SameItem(*in, *out)) {
        display_.FillGridRow(row, *in);
        sgOrv->SetRow(row);
    } else if (in) {
        ShowAllItems();
        if (const int position = PositionOfLine(items_, *in); position >= 0)
            sgOrv->SetRow(position + 1);
    } else if (row > 0) {
        sgOrv->SetRow(row);
        RemoveShownRow(row);
    }
    TellItemsChanged();
}
