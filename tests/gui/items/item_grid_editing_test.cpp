/*
 * Drives an item view with synthesized key and mouse events and compares what the grid shows with
 * what the item list holds afterwards. Each test builds its own window over the same three
 * records, shows it so that it has the keyboard focus, moves to a cell and then types, clicks or
 * deletes. The functions ending in _data fill the table from which the test of the same name
 * fetches one row per run. Error messages are collected instead of shown, so a test can also
 * require that none came up. Keys go either to the grid or to the cell's open editor, and several
 * tests depend on which of the two receives them.
 */
#include "gui/items/item_view.h"

#include "core/store/item_list.h"
#include "core/store/item_record.h"
#include "core/store/item_summary.h"
#include "core/store/property_flags.h"
#include "gui/items/properties_dialog.h"
#include "gui/widgets/error_handler.h"
#include "gui/widgets/game_text.h"
#include "gui/widgets/string_grid.h"
#include "tests/support/item_view_host.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Starts from a new record of that type and name and sets the given fields on it, so the result
// can be compared as a whole string with what the list returns.
std::string Record(const char* type, const char* name, const std::map<int, std::string>& fields) {
    std::string record = NewItemRecord(type, name);
    for (const auto& [field, value] : fields)
        SetField(record, field, value);
    return record;
}

const std::string Boots = Record("armor", "boots", {{FieldLv, "10"}, {FieldOther, "worn"}});
// The properties are out of table order and include "bogus", which is no flag name. Confirming the
// properties dialog therefore visibly rewrites this text to "glow magic", while a cancel must
// leave it exactly as it stands here.
const std::string Cap = Record("armor", "cap",
                               {{FieldLv, "5"},
                                {FieldACMod, "2"},
                                {FieldProperties, "magic bogus glow"},
                                {FieldOther, "shiny"}});
const std::string Torch = Record("light", "torch", {{FieldLv, "1"}});

// The item view over boots, cap and torch (rows 1 to 3), to be shown with the focus in the
// item grid.
struct EditingWindow : ItemViewHost {
    QStringList messages;
    // The view belongs to the base struct, which is constructed before this member is initialised
    // from it.
    StringGrid* grid = view->sgOrv;

    EditingWindow() {
        // The sink keeps a pointer to this object. The destructor body replaces it with an empty
        // one while messages still exists, so no later message reaches a destroyed list.
        SetErrorMessageSink([this](const QString& message) { messages << message; });
        // Added in the reverse of the order the rows have, so boots, cap, torch in rows 1 to 3
        // cannot come from the order of adding.
        items.AddAll({Torch, Cap, Boots});
        view->ShowAllItems();
    }
    ~EditingWindow() { SetErrorMessageSink({}); }

    // Must run before keys are sent: the grid can take the focus only in an active window, and
    // both activation and focus arrive through the event loop, hence the two waits.
    void Show() {
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
    }

    // Looks the editor up afresh on each call, because it belongs to whichever cell is current.
    // The result is null when that cell has no editor open or its widget is not a line edit.
    QLineEdit* Editor() const {
        return qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    }

    // Opens the editor of a cell with F2 and replaces its text by typing.
    void TypeInto(int col, int row, const QString& typed) {
        grid->SetCurrentCell(col, row);
        QTest::keyClick(grid, Qt::Key_F2);
        QVERIFY(Editor());
        // Select all and Backspace clear the old text first. With an empty typed text nothing
        // follows them, so the cell is left empty rather than unchanged.
        QTest::keyClick(Editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Editor(), Qt::Key_Backspace);
        QTest::keyClicks(Editor(), typed);
    }

    // The record of an item, or "" when the list has none.
    std::string RecordOf(const char* type, const char* name) const {
        const int position = items.FindItem(type, name);
        return position == -1 ? std::string() : items.At(position);
    }

    // Shows records as a filter result does.
    void ShowSelection(const std::vector<std::string>& records) {
        // Row 0 is the header, so n records need n + 1 rows and record i goes to row i + 1. For
        // torch, cap, boots the grid gets 4 rows and cap lands in row 2.
        view->GridRows().SetRowCount(int(records.size()) + 1);
        for (size_t i = 0; i < records.size(); ++i)
            view->FillGridRow(int(i) + 1, records[i]);
        view->ShowCount(int(records.size()), ItemsFilteredText);
        // Tests tell a filter result from the full list by whether this button is hidden.
        view->btnShowAll->show();
    }

    // Reads the names from row 1 down, skipping the header. A blank row counts too and gives an
    // empty string.
    std::vector<std::string> NameColumn() const {
        std::vector<std::string> names;
        for (int row = 1; row < grid->RowCount(); ++row)
            names.push_back(grid->Cells(FieldName, row));
        return names;
    }
};

enum class OpenBy { F2, Enter, TypedCharacter, DoubleClick };

// Only sends the event and does not check that an editor opened, because a type cell refuses one
// and a properties cell opens the modal dialog instead. In that last case the call returns only
// when the dialog has ended.
void OpenEditor(EditingWindow& w, int col, int row, OpenBy way) {
    w.grid->SetCurrentCell(col, row);
    switch (way) {
    case OpenBy::F2:
        QTest::keyClick(w.grid, Qt::Key_F2);
        break;
    case OpenBy::Enter:
        QTest::keyClick(w.grid, Qt::Key_Return);
        break;
    case OpenBy::TypedCharacter:
        QTest::keyClick(w.grid, Qt::Key_X);
        break;
    case OpenBy::DoubleClick:
        // visualRect gives viewport coordinates, so the click is sent to the viewport and not to
        // the grid itself.
        QTest::mouseDClick(w.grid->viewport(), Qt::LeftButton, {},
                           w.grid->visualRect(w.grid->currentIndex()).center());
        break;
    }
}

using Names = std::vector<std::string>;

} // namespace

// Lets a QVariant carry the enum, which addColumn and QFETCH need. The macro specialises a Qt
// template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(OpenBy)

class ItemGridEditingTest : public QObject {
    Q_OBJECT
private slots:
    void cellEditIsStoredNormalised_data();
    void cellEditIsStoredNormalised();
    void escapeAfterSeveralChangesRestoresTheCell();
    void typeCellCannotBeEdited_data();
    void typeCellCannotBeEdited();
    void nameChangeInFilterResultShowsAllItems_data();
    void nameChangeInFilterResultShowsAllItems();
    void propertiesDialogRewritesTheField_data();
    void propertiesDialogRewritesTheField();
    void ctrlDeleteRemovesTheRowsItem_data();
    void ctrlDeleteRemovesTheRowsItem();
    void ctrlDeleteWithEditorOpenChangesNoOtherRecord_data();
    void ctrlDeleteWithEditorOpenChangesNoOtherRecord();
    void copyPutsTheSummaryOnTheClipboard_data();
    void copyPutsTheSummaryOnTheClipboard();
    void ctrlEndGoesToLastRowFirstColumn_data();
    void ctrlEndGoesToLastRowFirstColumn();
};

// "stored" is the text of the field in the record and "shown" the text of the cell. They differ in
// one row only, the positive armour class modifier, which is stored as "4" and shown as "+4".
void ItemGridEditingTest::cellEditIsStoredNormalised_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letters") << int(FieldLv) << "abc"
                             << ""
                             << "";
    // A zero is stored as an empty field, just like letters and an empty entry.
    QTest::newRow("zero") << int(FieldLv) << "0"
                          << ""
                          << "";
    QTest::newRow("empty") << int(FieldLv) << ""
                           << ""
                           << "";
    QTest::newRow("leading zeros") << int(FieldLv) << "007"
                                   << "7"
                                   << "7";
    QTest::newRow("spaces around") << int(FieldLv) << " -3 "
                                   << "-3"
                                   << "-3";
    // The dollar sign marks hexadecimal digits, so "$10" is 1 * 16 + 0 = 16.
    QTest::newRow("hexadecimal") << int(FieldValue) << "$10"
                                 << "16"
                                 << "16";
    // 99999999999 is beyond the largest 32-bit integer, 2147483647; the field ends up empty
    // instead of holding a cut-off number.
    QTest::newRow("out of range") << int(FieldValue) << "99999999999"
                                  << ""
                                  << "";
    QTest::newRow("-AC positive") << int(FieldACMod) << "4"
                                  << "4"
                                  << "+4";
    QTest::newRow("-AC negative") << int(FieldACMod) << "-1"
                                  << "-1"
                                  << "-1";
    QTest::newRow("free text trimmed") << int(FieldOther) << "  a Bc "
                                       << "a Bc"
                                       << "a Bc";
    // The bar separates the fields of a record, so a typed one must not get into the record. It
    // becomes a space.
    QTest::newRow("separator") << int(FieldOther) << "a|b"
                               << "a b"
                               << "a b";
}

void ItemGridEditingTest::cellEditIsStoredNormalised() {
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    EditingWindow w;
    w.Show();
    w.TypeInto(col, 2, typed);
    QCOMPARE(w.RecordOf("armor", "cap"), Cap); // nothing is stored while the editor is open
    QTest::keyClick(w.Editor(), Qt::Key_Return);
    // The editor may close only after further events have been handled, so this waits instead of
    // checking once.
    QTRY_VERIFY(!w.grid->EditorMode());
    const std::string record = w.RecordOf("armor", "cap");
    QCOMPARE(GetField(record, col), stored.toStdString());
    // A record has one separator fewer than it has fields. Any other count would mean that the
    // typed text had split or joined fields.
    QCOMPARE(std::count(record.begin(), record.end(), '|'), ItemFieldCount - 1);
    QCOMPARE(w.grid->Cells(col, 2), shown.toStdString());
    QCOMPARE(w.items.Count(), 3);
    QVERIFY(w.messages.isEmpty());
}

// Follows the cell through "shinyabc", "shinyab" and "xyshinyab", then expects Escape to bring
// back "shiny" in one step, not just to undo the last change.
void ItemGridEditingTest::escapeAfterSeveralChangesRestoresTheCell() {
    EditingWindow w;
    w.Show();
    w.grid->SetCurrentCell(FieldOther, 2);
    QTest::keyClick(w.grid, Qt::Key_F2);
    QTest::keyClicks(w.Editor(), "abc");
    QTest::keyClick(w.Editor(), Qt::Key_Backspace);
    QTest::keyClick(w.Editor(), Qt::Key_Home);
    QTest::keyClicks(w.Editor(), "xy");
    // The cell follows the typing at once, although the record is not touched until the editor is
    // committed.
    QCOMPARE(w.grid->Cells(FieldOther, 2), "xyshinyab");
    QTest::keyClick(w.Editor(), Qt::Key_Escape);
    QVERIFY(!w.grid->EditorMode());
    QCOMPARE(w.grid->Cells(FieldOther, 2), "shiny");
    QCOMPARE(w.RecordOf("armor", "cap"), Cap);
    // Leaving the row afterwards must not store the abandoned text either.
    QTest::keyClick(w.grid, Qt::Key_Down);
    QCOMPARE(w.RecordOf("armor", "cap"), Cap);
}

void ItemGridEditingTest::typeCellCannotBeEdited_data() {
    QTest::addColumn<OpenBy>("way");
    QTest::newRow("F2") << OpenBy::F2;
    QTest::newRow("Enter") << OpenBy::Enter;
    QTest::newRow("typed character") << OpenBy::TypedCharacter;
    QTest::newRow("double click") << OpenBy::DoubleClick;
}

void ItemGridEditingTest::typeCellCannotBeEdited() {
    QFETCH(OpenBy, way);
    EditingWindow w;
    w.Show();
    OpenEditor(w, FieldType, 2, way);
    QVERIFY(!w.grid->EditorMode());
    QVERIFY(!w.Editor());
    // More typing and a move to the next row follow, since a refused editor must not leave
    // anything behind that is stored later.
    QTest::keyClicks(w.grid, "q");
    QTest::keyClick(w.grid, Qt::Key_Down);
    QCOMPARE(w.grid->Cells(FieldType, 2), "armor");
    QCOMPARE(w.RecordOf("armor", "cap"), Cap);
    QCOMPARE(w.items.Count(), 3);
}

void ItemGridEditingTest::nameChangeInFilterResultShowsAllItems_data() {
    QTest::addColumn<int>("commit");
    QTest::newRow("Enter") << 0;
    QTest::newRow("arrow key") << 1;
    QTest::newRow("click on another cell") << 2;
}

// The typed name is trimmed to "a cap", which sorts before boots. All three ways of committing
// must therefore end with the full sorted list, the renamed item in row 1 and the cursor on it.
void ItemGridEditingTest::nameChangeInFilterResultShowsAllItems() {
    QFETCH(int, commit);
    EditingWindow w;
    w.Show();
    // The selection is deliberately not in sorted order, so that the switch to all items shows in
    // the name column.
    w.ShowSelection({Torch, Cap, Boots});
    w.TypeInto(FieldName, 2, " a cap ");
    if (commit == 0)
        QTest::keyClick(w.Editor(), Qt::Key_Return);
    else if (commit == 1)
        QTest::keyClick(w.Editor(), Qt::Key_Down);
    else
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {},
                          w.grid->visualRect(w.grid->model()->index(2, FieldLv)).center());
    QTRY_VERIFY(!w.grid->EditorMode());
    QCOMPARE(w.NameColumn(), (Names{"a cap", "boots", "torch"}));
    // The cursor follows the renamed item. For the arrow key this matters most, since a plain Down
    // from row 2 would end in row 3.
    QCOMPARE(w.grid->Row(), 1);
    QVERIFY(w.view->btnShowAll->isHidden());
    QCOMPARE(w.view->lblFilter->text(), "3 items total");
    QCOMPARE(w.RecordOf("armor", "cap"), "");
    // Only the name may differ from the original record; the other fields must survive the rename.
    std::string renamed = Cap;
    SetField(renamed, FieldName, "a cap");
    QCOMPARE(w.RecordOf("armor", "a cap"), renamed);
}

// OK writes the marked flags in table order, which turns "magic bogus glow" into "glow magic" even
// if no mark was touched. Cancel keeps the text as it was, unknown name included.
void ItemGridEditingTest::propertiesDialogRewritesTheField_data() {
    QTest::addColumn<OpenBy>("way");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("stored");
    QTest::newRow("F2, OK unchanged") << OpenBy::F2 << true << "glow magic";
    QTest::newRow("double click, OK unchanged") << OpenBy::DoubleClick << true << "glow magic";
    QTest::newRow("typed character, mark changed, Cancel")
        << OpenBy::TypedCharacter << false << "magic bogus glow";
}

void ItemGridEditingTest::propertiesDialogRewritesTheField() {
    QFETCH(OpenBy, way);
    QFETCH(bool, confirm);
    QFETCH(QString, stored);
    EditingWindow w;
    w.Show();
    TfrmFlags& dialog = *w.view->frmFlags;
    // Marks the last flag, which cap does not have. If opening the dialog did not reset the marks,
    // it would turn up in the list collected below.
    dialog.SetCheckMark(PropertyFlagCount - 1, true); // left over from an earlier use
    std::vector<std::string> marked;
    // The expected left edge is that of the properties column: the window's x plus the widths of
    // the columns before it.
    int left = w.window.x();
    for (int col = 0; col < FieldProperties; ++col)
        left += w.grid->ColWidths(col);
    // Has to be scheduled before the editor is opened, because that call blocks in the dialog's
    // own event loop, where this timer then fires.
    QTimer::singleShot(0, [&] {
        // The test macros return from the function they stand in. The inner lambda confines that
        // return, so the closing step after it runs even when a check fails.
        [&] {
            QCOMPARE(QApplication::activeModalWidget(), &dialog);
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            QCOMPARE(dialog.frameGeometry().topLeft(),
                     TfrmFlags::FirstPlace(screen, dialog.frameGeometry().size(), left,
                                           w.grid->mapToGlobal(QPoint(0, 0)).y()));
            for (int i = 0; i < PropertyFlagCount; ++i)
                if (dialog.CheckMark(i))
                    marked.emplace_back(PropertyFlags[i].name);
            QTRY_VERIFY(dialog.chkFlags->hasFocus());
            // Space changes the mark of the current line, which gives Escape something to discard.
            if (!confirm)
                QTest::keyClick(dialog.chkFlags, Qt::Key_Space);
            QTest::keyClick(dialog.chkFlags, confirm ? Qt::Key_Return : Qt::Key_Escape);
        }();
        // Without this a failed check would leave the dialog open and the test waiting for it.
        if (dialog.isVisible())
            dialog.done(QDialog::Rejected);
    });
    OpenEditor(w, FieldProperties, 2, way);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(marked, (std::vector<std::string>{"glow", "magic"}));
    QVERIFY(!w.grid->EditorMode());
    QCOMPARE(GetField(w.RecordOf("armor", "cap"), FieldProperties), stored.toStdString());
    // The record keeps flag names, but the cell shows the letters made from them.
    QCOMPARE(w.grid->Cells(FieldProperties, 2), FlagNamesToLetters(stored.toStdString()));
    QCOMPARE(w.NameColumn(), (Names{"boots", "cap", "torch"}));
}

void ItemGridEditingTest::ctrlDeleteRemovesTheRowsItem_data() {
    QTest::addColumn<bool>("selection");
    QTest::addColumn<int>("row");
    QTest::addColumn<Names>("namesAfter");
    // Deleting the only row of a selection leaves one blank row under the header, hence a single
    // empty name and not an empty list.
    QTest::newRow("only row of a selection") << true << 1 << Names{""};
    QTest::newRow("inside a selection") << true << 2 << Names{"torch", "boots"};
    QTest::newRow("last row of all items") << false << 3 << Names{"boots", "cap"};
}

void ItemGridEditingTest::ctrlDeleteRemovesTheRowsItem() {
    QFETCH(bool, selection);
    QFETCH(int, row);
    QFETCH(Names, namesAfter);
    EditingWindow w;
    w.Show();
    if (selection && row == 1)
        w.ShowSelection({Cap});
    else if (selection)
        w.ShowSelection({Torch, Cap, Boots});
    w.grid->SetCurrentCell(FieldLv, row);
    // Type and name are read before the key is sent, because the row shows something else, or
    // nothing, afterwards.
    const std::string type = w.grid->Cells(FieldType, row);
    const std::string name = w.grid->Cells(FieldName, row);
    QTest::keyClick(w.grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(w.NameColumn(), namesAfter);
    // The cursor stays in its row unless that row is gone. Deleting row 3 of all items leaves 3
    // rows with the header, so it moves to min(3, 2) = 2.
    QCOMPARE(w.grid->Row(), std::min(row, w.grid->RowCount() - 1));
    QCOMPARE(w.items.Count(), 2);
    QCOMPARE(w.items.FindItem(type, name), -1);
    // The label counts the whole list, also when the rows still shown are those of a selection.
    QCOMPARE(w.view->lblFilter->text(), "2 items total");
}

void ItemGridEditingTest::ctrlDeleteWithEditorOpenChangesNoOtherRecord_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::newRow("number") << int(FieldLv) << "99";
    QTest::newRow("free text") << int(FieldOther) << "changed";
    QTest::newRow("name of another item") << int(FieldName) << "cap";
}

// An open edit is dropped: the row's item goes, and the snapshot position, which then
// belongs to the next record, changes nothing.
void ItemGridEditingTest::ctrlDeleteWithEditorOpenChangesNoOtherRecord() {
    QFETCH(int, col);
    QFETCH(QString, typed);
    EditingWindow w;
    w.Show();
    w.TypeInto(col, 1, typed);
    // Sent to the editor, because that is where the focus is during an edit. A line edit has a use
    // of its own for Ctrl+Delete, deleting to the end of a word, which must not win here.
    QTest::keyClick(w.Editor(), Qt::Key_Delete, Qt::ControlModifier);
    QVERIFY(!w.grid->EditorMode());
    // Moving on would bring out a late store: row 1 is cap by now, and its Lv field would change
    // from 5 to 99 in the first data row.
    QTest::keyClick(w.grid, Qt::Key_Down);
    QCOMPARE(w.RecordOf("armor", "boots"), "");
    QCOMPARE(w.RecordOf("armor", "cap"), Cap);
    QCOMPARE(w.RecordOf("light", "torch"), Torch);
    QCOMPARE(w.items.Count(), 2);
    QCOMPARE(w.NameColumn(), (Names{"cap", "torch"}));
}

void ItemGridEditingTest::copyPutsTheSummaryOnTheClipboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("emptyRow");
    QTest::addColumn<bool>("editorOpen");
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << false << false;
    QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << false << false;
    QTest::newRow("Ctrl+C, empty row") << int(Qt::Key_C) << true << false;
    QTest::newRow("Ctrl+C, editor open with its text selected") << int(Qt::Key_C) << false << true;
}

void ItemGridEditingTest::copyPutsTheSummaryOnTheClipboard() {
    QFETCH(int, key);
    QFETCH(bool, emptyRow);
    QFETCH(bool, editorOpen);
    EditingWindow w;
    w.Show();
    // A known text is put on the clipboard first, so that a copy from an empty row can be seen to
    // leave it alone.
    QGuiApplication::clipboard()->setText("kept");
    // Five rows are the header, the three items and a blank row 4.
    if (emptyRow)
        w.view->GridRows().SetRowCount(5);
    w.grid->SetCurrentCell(FieldOther, emptyRow ? 4 : 2);
    if (editorOpen) {
        QTest::keyClick(w.grid, Qt::Key_F2);
        // With its text selected the editor could copy that text itself; the summary of the whole
        // item is expected all the same.
        QTest::keyClick(w.Editor(), Qt::Key_A, Qt::ControlModifier);
    }
    // The cast gives both branches of the conditional a common pointer type.
    QTest::keyClick(editorOpen ? static_cast<QWidget*>(w.Editor()) : w.grid, Qt::Key(key),
                    Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             emptyRow ? QString("kept") : FromGameText(ItemSummary(Cap)));
    QCOMPARE(w.grid->EditorMode(), editorOpen);
    QVERIFY(w.messages.isEmpty());
}

void ItemGridEditingTest::ctrlEndGoesToLastRowFirstColumn_data() {
    QTest::addColumn<bool>("editorOpen");
    QTest::newRow("grid") << false;
    QTest::newRow("editor open") << true;
}

void ItemGridEditingTest::ctrlEndGoesToLastRowFirstColumn() {
    QFETCH(bool, editorOpen);
    EditingWindow w;
    w.Show();
    w.grid->SetCurrentCell(FieldOther, 1);
    if (editorOpen) {
        QTest::keyClick(w.grid, Qt::Key_F2);
        // Home puts the "x" in front of the old text, so a stored edit reads "xworn".
        QTest::keyClick(w.Editor(), Qt::Key_Home);
        QTest::keyClicks(w.Editor(), "x");
    }
    QTest::keyClick(editorOpen ? static_cast<QWidget*>(w.Editor()) : w.grid, Qt::Key_End,
                    Qt::ControlModifier);
    QVERIFY(!w.grid->EditorMode());
    QCOMPARE(w.grid->Col(), 0);
    QCOMPARE(w.grid->Row(), editorOpen ? 1 : 3);
    // Ctrl+End in an open editor commits the edit, unlike Ctrl+Delete, which drops it.
    QCOMPARE(GetField(w.RecordOf("armor", "boots"), FieldOther), editorOpen ? "xworn" : "worn");
}

QTEST_MAIN(ItemGridEditingTest)
#include "item_grid_editing_test.moc"
