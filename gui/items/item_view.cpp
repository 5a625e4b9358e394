#include "gui/items/item_view.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "core/base/orv_error.h"
#include "core/base/parallel_ranges.h"
#include "core/base/text.h"
#include "core/filter/apply_filter.h"
#include "core/store/grid_columns.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"
#include "core/store/item_summary.h"
#include "core/store/property_flags.h"
#include "gui/items/properties_dialog.h"
#include "gui/main/error_handler.h"
#include "gui/widgets/busy_cursor.h"
#include "gui/widgets/game_text.h"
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

// Rewrites one field of the entry at `position`: delete and add, which may move it.
void ChangeField(ItemList& items, int position, int field, std::string_view value) {
    std::string record = items.At(position);
    SetField(record, field, value);
    items.Delete(position);
    items.Add(std::move(record));
}

void PutOnClipboard(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard)
        clipboard->setText(text);
    if (!clipboard || clipboard->text() != text)
        throw OrvError("Cannot open clipboard");
}

} // namespace

ItemView::ItemView(ItemList& items, QWidget& strip, QWidget& area)
    : btnImport(BoldButton("Read log", strip)), btnFollow(BoldButton("Follow log…", strip)),
      btnMerge(BoldButton("Merge item file…", strip)), btnExport(BoldButton("Export…", strip)),
      lblFilter(StatusLabel(strip)), btnFilter(BoldButton("Set Filter", strip)),
      btnShowAll(BoldButton("Cancel Filter", strip)),
      sgOrv(new StringGrid(ItemFieldCount, 2, 1, 0, &area)), lblPick(PickLabel(area)),
      items_(items), display_(*sgOrv, *lblFilter, *btnShowAll), inPlaceRows_(display_, *sgOrv) {
    btnShowAll->hide();
    ConnectHandlers();
}

// The grid outlives the view in its parent; nothing it reports may reach the view any more.
ItemView::~ItemView() {
    sgOrv->OnGetEditText = nullptr;
    sgOrv->OnSetEditText = nullptr;
    sgOrv->OnKeyUp = nullptr;
    sgOrv->OnDblClick = nullptr;
}

void ItemView::ConnectHandlers() {
    QObject::connect(btnShowAll, &QPushButton::clicked, btnShowAll,
                     Guarded([this] { btnShowAllClick(); }));
    sgOrv->OnDblClick = [this] { RunGuarded([this] { sgOrvDblClick(); }); };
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
    frmFlags = new TfrmFlags(sgOrv->window());
}

bool ItemView::IsShown() const {
    return !sgOrv->isHidden();
}

void ItemView::SetShown(bool shown) {
    for (QWidget* control : {static_cast<QWidget*>(sgOrv), static_cast<QWidget*>(btnImport),
                             static_cast<QWidget*>(btnFollow), static_cast<QWidget*>(btnMerge),
                             static_cast<QWidget*>(btnExport), static_cast<QWidget*>(btnFilter),
                             static_cast<QWidget*>(lblFilter)})
        control->setVisible(shown);
    btnShowAll->setVisible(shown && selectionShown_);
    lblPick->setVisible(shown && SlotPickPending);
}

void ItemView::ShowAllItems() {
    display_.ShowAllItems(items_);
    selectionShown_ = false;
    EndSlotPick();
}

void ItemView::btnShowAllClick() {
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

void ItemView::EndSlotPick() {
    SlotPickPending = false;
    lblPick->hide();
}

void ItemView::FillGridRow(int row, std::string_view record) {
    display_.FillGridRow(row, record);
}

std::vector<std::string_view> ItemView::ShownRecords() const {
    std::vector<std::string_view> records;
    for (int row = 1; row < sgOrv->RowCount(); ++row)
        if (const int position = PositionOfRow(row); position >= 0)
            records.push_back(items_.At(position));
    return records;
}

void ItemView::ApplyFilter(const FilterCriteria& criteria) {
    const BusyCursor busy;
    ShowCount(FillGridWithMatches(criteria, items_, filterIndex_, display_, AllCores()),
              ItemsFilteredText);
    ShowCancelFilter();
}

// A row reaches its record only through FindItem on its Type and Name cells.
int ItemView::PositionOfRow(int row) const {
    return items_.FindItem(sgOrv->Cells(FieldType, row), sgOrv->Cells(FieldName, row));
}

void ItemView::sgOrvDblClick() {
    sgOrv->SetEditorMode(true);
}

void ItemView::sgOrvGetEditText(int col, int row, std::string& text) {
    EditSnapshot = {text, row, col, -1};
    if (SlotPickPending) {
        CompleteSlotPick(col, row);
        return;
    }
    EditSnapshot.position = PositionOfRow(row);
    if (EditSnapshot.position == -1)
        return;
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
    sgOrv->SetEditorMode(false);
    sgOrv->SetCells(col, row, EditSnapshot.text);
    const std::string itemName = sgOrv->Cells(FieldName, row);
    EndSlotPick();
    if (OnSlotPicked)
        OnSlotPicked(itemName);
}

// The properties dialog in place of the editor of a found item's Properties cell.
void ItemView::EditProperties(int row, const std::string& letters) {
    TfrmFlags& dialog = *frmFlags;
    for (int i = 0; i < PropertyFlagCount; ++i)
        dialog.SetCheckMark(i, letters.find(PropertyFlags[i].letter) != std::string::npos);
    int left = sgOrv->window()->x();
    for (int col = 0; col < FieldProperties; ++col)
        left += sgOrv->ColWidths(col);
    dialog.SetLeft(left);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::string marked;
    for (int i = 0; i < PropertyFlagCount; ++i)
        if (dialog.CheckMark(i))
            marked += PropertyFlags[i].letter;
    sgOrv->SetCells(FieldProperties, row, marked);
    ChangeField(items_, EditSnapshot.position, FieldProperties, FlagLettersToNames(marked));
    TellItemsChanged();
}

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
    ChangeField(items_, EditSnapshot.position, col, value);
    TellItemsChanged();
    if (col >= FieldLv)
        sgOrv->SetCells(col, row, col == FieldACMod ? ArmourModifierCell(value) : value);
    if (col == FieldName) {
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
    items_.Delete(position);
    // The rows after it move up; the grid keeps at least one item row.
    if (sgOrv->RowCount() > 2)
        sgOrv->DeleteRow(row);
    else
        display_.ClearGridRow(1);
    ShowCount(items_.Count(), ItemsTotalText);
    TellItemsChanged();
}

void ItemView::TellItemsChanged() const {
    if (OnItemsChanged)
        OnItemsChanged();
}
