// Undo and redo of the changes made in the main window's views.

#include "core/store/item_list.h"
#include "core/store/item_record.h"
#include "gui/main/scheduled_saves.h"
#include "gui/widgets/editable_combo.h"
#include "tests/support/main_window_host.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QUndoStack>

#include <string>

namespace {

const std::string Cap = "head | cap  | 5 | 2 | | | | | | | | | | | | | | | | 1 | 10 |  |";
const std::string Torch = "light | torch  | 1 | | | | | | | | | | | | | | | | | 1 | 2 |  |";
const std::string ItemFile = Cap + "\r\n" + Torch + "\r\n";
const std::string TwoProfiles =
    "first|0|0|13|13|13|13|13|13|13|\r\nsecond|1|1|13|13|13|13|13|13|13|\r\n";

void PressUndo() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
}

} // namespace

class UndoTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void strayKeyIsUndoneAndRedone_data();
    void strayKeyIsUndoneAndRedone();
    void deletedRecordComesBackInItsRow();
    void undoneProfileChangesAreSavedAtOnce();
    void readLogEmptiesTheUndoStack();

private:
    std::unique_ptr<MainWindowHost> host_;
};

void UndoTest::init() {
    host_ = std::make_unique<MainWindowHost>();
    host_->folder.Write("Orv_Item.txt", ItemFile);
    host_->folder.Write("Orv_Char.txt", TwoProfiles);
    host_->Start();
}

void UndoTest::cleanup() {
    host_.reset();
}

void UndoTest::strayKeyIsUndoneAndRedone_data() {
    QTest::addColumn<bool>("committed");
    QTest::newRow("undone in the open editor") << false;
    QTest::newRow("undone after Enter") << true;
}

// A letter typed on the Name cell opens its editor over the name; Ctrl+Z brings the name back,
// in the open editor as after the edit went into the list, and the exit writes the file as it
// was read.
void UndoTest::strayKeyIsUndoneAndRedone() {
    QFETCH(bool, committed);
    TfrmOrv& frmOrv = *host_->frmOrv;
    StringGrid& grid = host_->ItemGrid();
    grid.SetCurrentCell(FieldName, 1);
    QTest::keyClick(&grid, Qt::Key_X);
    QVERIFY(grid.EditorMode());
    if (committed) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!grid.EditorMode());
        QCOMPARE(frmOrv.Items->FindItem("head", "x"), 0);
        QCOMPARE(frmOrv.Items->FindItem("head", "cap"), -1);
    }
    PressUndo();
    QCOMPARE(grid.EditorMode(), !committed);
    QCOMPARE(frmOrv.Items->FindItem("head", "cap"), 0);
    QCOMPARE(grid.Cells(FieldName, grid.Row()), "cap");
    QCOMPARE(frmOrv.Items->Count(), 2);
    if (committed) {
        QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(frmOrv.Items->FindItem("head", "x"), 0);
        QCOMPARE(grid.Cells(FieldName, grid.Row()), "x");
        QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(frmOrv.scheduledSaves->Unsaved()); // the undo is saved as an edit is
    }
    host_->Quit();
    QCOMPARE(host_->folder.Read("Orv_Item.txt"), ItemFile);
}

// Ctrl+Delete asks nothing; Ctrl+Z puts the record back where the grid showed it, Ctrl+Y takes
// it out again.
void UndoTest::deletedRecordComesBackInItsRow() {
    TfrmOrv& frmOrv = *host_->frmOrv;
    StringGrid& grid = host_->ItemGrid();
    grid.SetCurrentCell(FieldName, 2);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(frmOrv.Items->Count(), 1);
    QCOMPARE(grid.RowCount(), 2);
    QVERIFY(frmOrv.actUndo->isEnabled());
    QCOMPARE(frmOrv.actUndo->toolTip(), "Undo the deletion of torch (Ctrl+Z)");

    PressUndo();
    QCOMPARE(frmOrv.Items->Count(), 2);
    QCOMPARE(grid.RowCount(), 3);
    QCOMPARE(grid.Row(), 2);
    QCOMPARE(grid.Cells(FieldName, 2), "torch");
    QCOMPARE(frmOrv.itemView->lblFilter->text(), "2 items total");

    QTest::keyClick(&grid, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(frmOrv.Items->Count(), 1);
    QCOMPARE(grid.RowCount(), 2);
    QCOMPARE(grid.Cells(FieldName, 1), "cap");
    frmOrv.btnUndo->click();
    host_->Quit();
    QCOMPARE(host_->folder.Read("Orv_Item.txt"), ItemFile);
}

// Delete, New and a rename are undone one at a time, each written to the character file at
// once, with the profile shown that was shown before the change.
void UndoTest::undoneProfileChangesAreSavedAtOnce() {
    TfrmOrv& frmOrv = *host_->frmOrv;
    CharacterView& view = host_->Character();
    frmOrv.btnEquipClick();
    view.btnDelChar->click();
    QCOMPARE(view.cbProfile->count(), 1);
    view.btnNewChar->click();
    QCOMPARE(view.cbProfile->count(), 2);
    view.cbProfile->setFocus();
    view.cbProfile->lineEdit()->selectAll();
    QTest::keyClicks(view.cbProfile, "third");
    QTest::keyClick(view.cbProfile, Qt::Key_Return);
    QCOMPARE(view.cbProfile->itemText(1), "third");

    view.sgEquip->setFocus();
    PressUndo();
    QCOMPARE(view.cbProfile->itemText(1), "(no name)");
    PressUndo();
    QCOMPARE(view.cbProfile->count(), 1);
    QCOMPARE(host_->folder.Read("Orv_Char.txt"), "second|1|1|13|13|13|13|13|13|13|\r\n");
    PressUndo();
    QCOMPARE(view.cbProfile->count(), 2);
    QCOMPARE(view.CurrentProfile, 0);
    QCOMPARE(view.cbProfile->currentText(), "first");
    QCOMPARE(host_->folder.Read("Orv_Char.txt"), TwoProfiles);
    QVERIFY(!frmOrv.actUndo->isEnabled());
}

// An import is no step of its own: what came before it can no longer be undone.
void UndoTest::readLogEmptiesTheUndoStack() {
    TfrmOrv& frmOrv = *host_->frmOrv;
    StringGrid& grid = host_->ItemGrid();
    grid.SetCurrentCell(FieldName, 1);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    QVERIFY(frmOrv.undoStack->canUndo());
    frmOrv.ImportLogFiles({QString::fromStdString(host_->folder.Write("game.log", "talk\n"))});
    QVERIFY(!frmOrv.undoStack->canUndo());
    QVERIFY(!frmOrv.actUndo->isEnabled());
}

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
