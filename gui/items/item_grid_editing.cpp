// Editing in the item grid sgOrv, and its key commands: the TfrmOrv handlers of the grid's
// editor and key events. A row reaches its record only through FindItem on its Type and Name
// cells; every accepted change is written into Items at once.

#include "gui/main/error_handler.h"
#include "gui/main/frm_orv.h"
#include "gui/widgets/game_text.h"
#include "core/store/grid_columns.h"
#include "gui/items/properties_dialog.h"
#include "gui/widgets/string_grid.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"
#include "core/store/item_summary.h"
#include "core/base/orv_error.h"
#include "core/store/property_flags.h"
#include "core/base/text.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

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

int PositionOfRow(const TfrmOrv& frmOrv, int row) {
    return frmOrv.Items->FindItem(frmOrv.sgOrv->Cells(FieldType, row),
                                  frmOrv.sgOrv->Cells(FieldName, row));
}

// The properties dialog in place of the editor of a found item's Properties cell.
void EditProperties(TfrmOrv& frmOrv, int row, const std::string& letters) {
    TfrmFlags& dialog = *frmOrv.frmFlags;
    for (int i = 0; i < PropertyFlagCount; ++i)
        dialog.SetCheckMark(i, letters.find(PropertyFlags[i].letter) != std::string::npos);
    int left = frmOrv.x();
    for (int col = 0; col < FieldProperties; ++col)
        left += frmOrv.sgOrv->ColWidths(col);
    dialog.SetLeft(left);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::string marked;
    for (int i = 0; i < PropertyFlagCount; ++i)
        if (dialog.CheckMark(i))
            marked += PropertyFlags[i].letter;
    frmOrv.sgOrv->SetCells(FieldProperties, row, marked);
    ChangeField(*frmOrv.Items, frmOrv.EditSnapshot.position, FieldProperties,
                FlagLettersToNames(marked));
}

// Esc: the commit that closing the editor makes then changes nothing.
void CancelEdit(TfrmOrv& frmOrv) {
    frmOrv.EditSnapshot.position = -1;
    frmOrv.sgOrv->SetEditorMode(false);
    frmOrv.sgOrv->SetCells(frmOrv.EditSnapshot.column, frmOrv.EditSnapshot.row,
                           frmOrv.EditSnapshot.text);
}

void PutOnClipboard(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard)
        clipboard->setText(text);
    if (!clipboard || clipboard->text() != text)
        throw OrvError("Cannot open clipboard");
}

void CopyItemSummary(const TfrmOrv& frmOrv) {
    const int position = PositionOfRow(frmOrv, frmOrv.sgOrv->Row());
    if (position != -1)
        PutOnClipboard(FromGameText(ItemSummary(frmOrv.Items->At(position))));
}

void DeleteCommand(TfrmOrv& frmOrv) {
    const int row = frmOrv.sgOrv->Row();
    const int position = PositionOfRow(frmOrv, row);
    if (position == -1)
        return;
    frmOrv.Items->Delete(position);
    // The rows after it move up; the grid keeps at least one item row.
    if (frmOrv.sgOrv->RowCount() > 2)
        frmOrv.sgOrv->DeleteRow(row);
    else
        frmOrv.GridRows().ClearGridRow(1);
    frmOrv.ShowCount(frmOrv.Items->Count(), ItemsTotalText);
}

} // namespace

void TfrmOrv::ConnectGridEditing() {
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

void TfrmOrv::sgOrvDblClick() {
    sgOrv->SetEditorMode(true);
}

void TfrmOrv::sgOrvGetEditText(int col, int row, std::string& text) {
    EditSnapshot = {text, row, col, -1};
    if (SlotPickPending)
        return;
    EditSnapshot.position = PositionOfRow(*this, row);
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
        EditProperties(*this, row, text);
    }
}

void TfrmOrv::sgOrvSetEditText(int col, int row, const std::string& text) {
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
    ChangeField(*Items, EditSnapshot.position, col, value);
    if (col >= FieldLv)
        sgOrv->SetCells(col, row, col == FieldACMod ? ArmourModifierCell(value) : value);
    if (col == FieldName) {
        const int position = Items->FindItem(sgOrv->Cells(FieldType, row), value);
        ShowAllItems();
        if (position != -1)
            sgOrv->SetRow(position + 1);
    }
}

void TfrmOrv::sgOrvKeyUp(int key, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool itemRow = sgOrv->Row() >= 1;
    if (key == Qt::Key_Escape && sgOrv->EditorMode()) {
        CancelEdit(*this);
    } else if ((key == Qt::Key_C || key == Qt::Key_Insert) && ctrl && itemRow) {
        CopyItemSummary(*this);
    } else if (key == Qt::Key_Delete && ctrl && itemRow) {
        // The open edit's snapshot position would belong to another record after the
        // deletion: the edit is dropped first, and the row's own cells find the item.
        if (sgOrv->EditorMode())
            CancelEdit(*this);
        DeleteCommand(*this);
    } else if (key == Qt::Key_End && ctrl) {
        sgOrv->SetCol(0);
    }
}
