/*
 * Exercises StringGrid through synthetic keys, clicks and focus changes, and checks cells, current
 * position and the order of its callbacks. Tests of plain cell storage build a bare grid; those of
 * editing and focus use GridWindow, whose Show() must run before keys are sent. Its log pins down
 * the editing sequence: one "get" when the editor opens, an "open" entry per change, then a single
 * "closed" entry for the commit. Grid coordinates count fixed rows and columns, while the Qt model
 * behind them leaves those to its headers.
 */
#include "gui/widgets/string_grid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace {

// A grid with a second control to take the focus, and a log of the grid's editor events.
struct GridWindow {
    std::vector<std::string> events; // outlives the window, whose end may close the editor
    QWidget window;
    // Five columns and 30 rows, of which row 0 is fixed, so cells run from row 1 to row 29. The
    // window is the parent and deletes both controls.
    StringGrid* grid = new StringGrid(5, 30, 1, 0, &window);
    QLineEdit* other = new QLineEdit(&window);

    GridWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        window.resize(400, 300);
        // Each cell holds its own coordinates, as "c2r3" for column 2, row 3, so a wrong cell
        // shows up in the log by its text.
        for (int row = 1; row < grid->RowCount(); ++row)
            for (int col = 0; col < grid->ColCount(); ++col)
                grid->SetCells(col, row, "c" + std::to_string(col) + "r" + std::to_string(row));
        grid->OnGetEditText = [this](int col, int row, std::string& text) {
            events.push_back("get " + std::to_string(col) + "," + std::to_string(row) + " " + text);
        };
        // EditorMode() is read inside the callback: it is still true for a change while typing and
        // already false for the commit, which is how the log tells them apart.
        grid->OnSetEditText = [this](int col, int row, const std::string& text) {
            events.push_back(std::string(grid->EditorMode() ? "open " : "closed ") +
                             std::to_string(col) + "," + std::to_string(row) + " " + text);
        };
    }

    void Show() {
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
    }

    // Gives null when no editor is open on the current cell, so tests also use it to show that the
    // editor widget is gone.
    QLineEdit* Editor() const {
        return qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    }

    // The model does not count the fixed row, so grid row 4 is model row 3. The point is relative
    // to the viewport, where the clicks must be sent.
    QPoint CellCentre(int col, int row) const {
        return grid->visualRect(grid->model()->index(row - 1, col)).center();
    }
};

using Events = std::vector<std::string>;

} // namespace

class StringGridTest : public QObject {
    Q_OBJECT
private slots:
    void cellsHoldBytesAndShowWindows1252();
    void rowCountKeepsCellsAndStaysAboveFixedRows();
    void f2EditReportsEachChangeThenTheCommit();
    void typedCharacterOpensEditorWithIt();
    void getEditTextMayTurnEditingOffAtOnce();
    void editorClosesWithCommit_data();
    void editorClosesWithCommit();
    void escapeLeavesEditorOpenAndKeyUpReachesOwner();
    void doubleClickReportsCellUnderPointer();
    void navigationKeys_data();
    void navigationKeys();
    void ctrlEndPressInEditorStaysInEditor();
    void deleteRowMovesLaterRowsUp();
    void copyKeysLeaveClipboardAlone();
    void tabLeavesGrid();
    void fixedColumnGridSelectsWholeRows();
    void fixedColumnGridReportsKeysPressesAndDoubleClicks();
};

void StringGridTest::cellsHoldBytesAndShowWindows1252() {
    StringGrid grid(3, 3, 1, 0);
    grid.SetCells(0, 0, "Caf\xE9");
    grid.SetCells(1, 1, "\x80 5");
    grid.SetCells(2, 1, "a|b");
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Café"));
    // Model row 0 and column 1, the same cell as Cells(1, 1) below the fixed row.
    const QModelIndex cell = grid.model()->index(0, 1);
    QCOMPARE(grid.model()->data(cell).toString(), QString::fromUtf8("€ 5"));
    QCOMPARE(grid.Cells(1, 1), "\x80 5");
    QCOMPARE(grid.Cells(2, 1), "a|b");
    QCOMPARE(grid.Cells(0, 1), "");

    // A write through the model converts back to bytes: ½ becomes the single byte BD, and Ω, which
    // the code page lacks, becomes a question mark.
    grid.model()->setData(cell, QString::fromUtf8("½ Ω"));
    QCOMPARE(grid.Cells(1, 1), "\xBD ?");
    QCOMPARE(grid.Cells(2, 1), "a|b");

    grid.SetRowCells(2, {"x", "", "z"});
    QCOMPARE(grid.Cells(0, 2), "x");
    QCOMPARE(grid.Cells(1, 2), "");
    QCOMPARE(grid.Cells(2, 2), "z");
    // A list shorter than the row blanks the remaining cells instead of leaving their old text.
    grid.SetRowCells(2, {});
    QCOMPARE(grid.Cells(2, 2), "");
}

void StringGridTest::rowCountKeepsCellsAndStaysAboveFixedRows() {
    StringGrid grid(2, 2, 1, 0);
    QCOMPARE(grid.RowCount(), 2);
    grid.SetRowCount(100000);
    grid.SetCells(1, 99999, "last");
    grid.SetCells(0, 1, "first");
    grid.SetCurrentCell(1, 99999);
    QCOMPARE(grid.Row(), 99999);
    // Shrinking pulls the current row from 99999 back to 2, the last one left, and keeps the cells
    // above the cut.
    grid.SetRowCount(3);
    QCOMPARE(grid.RowCount(), 3);
    QCOMPARE(grid.Cells(0, 1), "first");
    QCOMPARE(grid.Row(), 2);
    grid.SetRowCount(100);
    QCOMPARE(grid.Cells(1, 99), "");
    // One fixed row needs at least one row below it, so a count of 0 ends as 2.
    grid.SetRowCount(0);
    QCOMPARE(grid.RowCount(), 2);
}

void StringGridTest::f2EditReportsEachChangeThenTheCommit() {
    GridWindow w;
    w.Show();
    w.grid->SetCurrentCell(1, 2);
    QTest::keyClick(w.grid, Qt::Key_F2);
    QVERIFY(w.grid->EditorMode());
    QVERIFY(w.Editor());
    // F2 keeps the text and puts the caret behind it, so "ab" is appended; the cell follows each
    // key before any commit.
    QTest::keyClicks(w.Editor(), "ab");
    QCOMPARE(w.grid->Cells(1, 2), "c1r2ab");
    QTest::keyClick(w.Editor(), Qt::Key_Home);
    QTest::keyClicks(w.Editor(), "yz"); // the caret stays where typing puts it
    QCOMPARE(w.grid->Cells(1, 2), "yzc1r2ab");
    QTest::keyClick(w.Editor(), Qt::Key_Return);
    // Waits, because the editor may close only when events are processed.
    QTRY_VERIFY(!w.grid->EditorMode());
    QCOMPARE(w.events, (Events{"get 1,2 c1r2", "open 1,2 c1r2a", "open 1,2 c1r2ab",
                               "open 1,2 yc1r2ab", "open 1,2 yzc1r2ab", "closed 1,2 yzc1r2ab"}));
    QCOMPARE(w.grid->Cells(1, 2), "yzc1r2ab");
    QCOMPARE(w.grid->Row(), 2);

    w.events.clear();
    // Return on the grid itself opens the editor, while Return inside the editor closed it.
    QTest::keyClick(w.grid, Qt::Key_Return);
    QVERIFY(w.grid->EditorMode());
    QCOMPARE(w.events, (Events{"get 1,2 yzc1r2ab"}));
}

void StringGridTest::typedCharacterOpensEditorWithIt() {
    GridWindow w;
    w.Show();
    w.grid->SetCurrentCell(3, 1);
    QTest::keyClick(w.grid, 'x');
    QVERIFY(w.grid->EditorMode());
    QCOMPARE(w.Editor()->text(), "x");
    // The owner is first given the old text, "c3r1"; then the typed character replaces that text
    // as a change of its own.
    QCOMPARE(w.events, (Events{"get 3,1 c3r1", "open 3,1 x"}));
}

void StringGridTest::getEditTextMayTurnEditingOffAtOnce() {
    GridWindow w;
    w.grid->OnGetEditText = [&](int col, int row, std::string& text) {
        w.events.push_back("get " + std::to_string(col) + "," + std::to_string(row) + " " + text);
        // Closes the editor from within the callback that announces it. The pending "q" must then
        // be dropped and the cell keep its text, though the commit is still reported.
        w.grid->SetEditorMode(false);
    };
    w.Show();
    w.grid->SetCurrentCell(0, 1);
    QTest::keyClick(w.grid, 'q');
    QVERIFY(!w.grid->EditorMode());
    QVERIFY(!w.Editor());
    QCOMPARE(w.grid->Cells(0, 1), "c0r1");
    QCOMPARE(w.events, (Events{"get 0,1 c0r1", "closed 0,1 c0r1"}));
}

void StringGridTest::editorClosesWithCommit_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("current cell set by code") << 0;
    QTest::newRow("click on another cell") << 1;
    QTest::newRow("arrow key") << 2;
    QTest::newRow("focus leaves grid") << 3;
    QTest::newRow("editing turned off by code") << 4;
}

// Whatever closes the editor, the typed "!" must be kept and the commit reported exactly once, for
// the edited cell 2,3 and not for the one moved to.
void StringGridTest::editorClosesWithCommit() {
    QFETCH(int, way);
    GridWindow w;
    w.Show();
    w.grid->SetCurrentCell(2, 3);
    QTest::keyClick(w.grid, Qt::Key_F2);
    QTest::keyClicks(w.Editor(), "!");
    switch (way) {
    case 0:
        w.grid->SetCurrentCell(4, 5);
        break;
    case 1:
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.CellCentre(0, 1));
        break;
    case 2:
        // Sent to the editor, not the grid: a vertical arrow ends the edit.
        QTest::keyClick(w.Editor(), Qt::Key_Down);
        break;
    case 3:
        w.other->setFocus();
        break;
    case 4:
        w.grid->SetEditorMode(false);
        break;
    }
    QTRY_VERIFY(!w.grid->EditorMode());
    QCOMPARE(w.events, (Events{"get 2,3 c2r3", "open 2,3 c2r3!", "closed 2,3 c2r3!"}));
    QCOMPARE(w.grid->Cells(2, 3), "c2r3!");
}

void StringGridTest::escapeLeavesEditorOpenAndKeyUpReachesOwner() {
    GridWindow w;
    std::vector<int> keysUp;
    Qt::KeyboardModifiers modifiersOfC;
    w.grid->OnKeyUp = [&](int key, Qt::KeyboardModifiers modifiers) {
        keysUp.push_back(key);
        if (key == Qt::Key_C)
            modifiersOfC = modifiers;
    };
    w.Show();
    QTest::keyClick(w.grid, Qt::Key_F2);
    QTest::keyClick(w.Editor(), Qt::Key_A);
    QTest::keyClick(w.Editor(), Qt::Key_Escape);
    QVERIFY(w.grid->EditorMode());
    // The key-ups of A and Escape were sent to the editor but still reach the grid's owner, which
    // may act on them.
    QCOMPARE(keysUp, (std::vector<int>{Qt::Key_F2, Qt::Key_A, Qt::Key_Escape}));
    QTest::keyClick(w.Editor(), Qt::Key_C, Qt::ControlModifier);
    // QTest also presses and releases Control itself, so Ctrl+C adds two key-ups: C as the fourth
    // entry and Control as the fifth.
    QCOMPARE(keysUp.size(), 5u);
    QCOMPARE(keysUp[3], int(Qt::Key_C));
    QCOMPARE(modifiersOfC, Qt::ControlModifier);
}

void StringGridTest::doubleClickReportsCellUnderPointer() {
    GridWindow w;
    int clicks = 0;
    w.grid->OnDblClick = [&] {
        ++clicks;
        // The press must have moved the current cell before the callback runs, since owners read
        // Col() and Row() to learn what was clicked.
        QCOMPARE(w.grid->Col(), 2);
        QCOMPARE(w.grid->Row(), 4);
        w.grid->SetEditorMode(true);
    };
    w.Show();
    QTest::mouseDClick(w.grid->viewport(), Qt::LeftButton, {}, w.CellCentre(2, 4));
    QCOMPARE(clicks, 1);
    QVERIFY(w.grid->EditorMode());
    QCOMPARE(w.events, (Events{"get 2,4 c2r4"}));

    // This handler opens nothing, which shows that a double click alone does not start an edit.
    w.grid->OnDblClick = [&] { ++clicks; };
    w.grid->SetEditorMode(false);
    QTest::mouseDClick(w.grid->viewport(), Qt::LeftButton, {}, w.CellCentre(1, 1));
    QCOMPARE(clicks, 2);
    QVERIFY(!w.grid->EditorMode());
}

void StringGridTest::navigationKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << 0 << 10;
    QTest::newRow("End") << int(Qt::Key_End) << 0 << 4 << 10;
    // From cell 2,10 the plain keys stay in the row, while Ctrl goes to the corners: row 1, just
    // below the fixed row, and row 29, the last of 30.
    QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << 0 << 1;
    QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier) << 4 << 29;
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << 2 << 9;
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 3 << 10;
}

void StringGridTest::navigationKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, col);
    QFETCH(int, row);
    GridWindow w;
    w.Show();
    w.grid->SetCurrentCell(2, 10);
    QTest::keyPress(w.grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.grid->Col(), col);
    QCOMPARE(w.grid->Row(), row);
    QVERIFY(!w.grid->EditorMode());
}

// The same keys move the grid's current cell when no editor is open; here they may only move the
// caret. Position 5 is the end of "c2r10".
void StringGridTest::ctrlEndPressInEditorStaysInEditor() {
    GridWindow w;
    w.Show();
    w.grid->SetCurrentCell(2, 10);
    QTest::keyClick(w.grid, Qt::Key_F2);
    w.Editor()->setCursorPosition(0);
    QTest::keyPress(w.Editor(), Qt::Key_End, Qt::ControlModifier);
    QVERIFY(w.grid->EditorMode());
    QCOMPARE(w.Editor()->cursorPosition(), 5);
    QTest::keyPress(w.Editor(), Qt::Key_Home, Qt::ControlModifier);
    QVERIFY(w.grid->EditorMode());
    QCOMPARE(w.Editor()->cursorPosition(), 0);
    QCOMPARE(w.grid->Col(), 2);
    QCOMPARE(w.grid->Row(), 10);
}

void StringGridTest::deleteRowMovesLaterRowsUp() {
    StringGrid grid(2, 4, 1, 0);
    grid.SetCells(0, 1, "a");
    grid.SetCells(0, 2, "b");
    grid.SetCells(0, 3, "c");
    grid.SetCurrentCell(1, 2);
    // Row 3 moves up into the gap, so the current row stays 2 but now holds "c".
    grid.DeleteRow(2);
    QCOMPARE(grid.RowCount(), 3);
    QCOMPARE(grid.Cells(0, 2), "c");
    QCOMPARE(grid.Row(), 2);
    QCOMPARE(grid.Col(), 1);
    // Now the last row goes, and the current row has to step back to 1.
    grid.DeleteRow(2);
    QCOMPARE(grid.Row(), 1);
    // The only row below the fixed one cannot be deleted, and it keeps its text.
    grid.DeleteRow(1);
    QCOMPARE(grid.RowCount(), 2);
    QCOMPARE(grid.Cells(0, 1), "a");
}

void StringGridTest::copyKeysLeaveClipboardAlone() {
    GridWindow w;
    w.Show();
    w.grid->SetCurrentCell(1, 1);
    // Copying this empty cell would replace "kept", so an unwanted copy cannot go unnoticed. The
    // shortcuts must not count as typing that opens the editor either.
    w.grid->SetCells(1, 1, "");
    QGuiApplication::clipboard()->setText("kept");
    QTest::keyClick(w.grid, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(w.grid, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), "kept");
    QVERIFY(!w.grid->EditorMode());
}

void StringGridTest::tabLeavesGrid() {
    GridWindow w;
    w.Show();
    w.grid->SetCurrentCell(1, 1);
    // Tab goes to the next control, not to the next cell, so the column stays 1.
    QTest::keyClick(w.grid, Qt::Key_Tab);
    QTRY_VERIFY(w.other->hasFocus());
    QCOMPARE(w.grid->Col(), 1);

    w.grid->setFocus();
    QTRY_VERIFY(w.grid->hasFocus());
    QTest::keyClick(w.grid, Qt::Key_F2);
    QTest::keyClick(w.Editor(), Qt::Key_Tab);
    QTRY_VERIFY(w.other->hasFocus());
    QVERIFY(!w.grid->EditorMode());
    // Leaving by Tab commits even though nothing was typed.
    QCOMPARE(w.events.back(), "closed 1,1 c1r1");
}

void StringGridTest::fixedColumnGridSelectsWholeRows() {
    // With no fixed row and one fixed column, grid and model rows agree, and column 0 becomes the
    // vertical header. The first selectable cell is therefore column 1, row 0.
    StringGrid grid(3, 27, 0, 1);
    grid.SetRowSelect(true);
    grid.SetCells(0, 5, "wrist");
    grid.SetColWidths(0, 70);
    grid.SetColWidths(2, 40);
    QCOMPARE(grid.model()->headerData(5, Qt::Vertical).toString(), "wrist");
    QCOMPARE(grid.ColWidths(0), 70);
    QCOMPARE(grid.ColWidths(2), 40);
    QCOMPARE(grid.Row(), 0);
    QCOMPARE(grid.Col(), 1);
    // Two cells make a whole row here, because the fixed column is a header and is never part of
    // the selection.
    QCOMPARE(grid.selectionModel()->selectedIndexes().size(), 2);
    grid.SetCurrentCell(2, 26);
    QCOMPARE(grid.Row(), 26);
    QCOMPARE(grid.selectionModel()->selectedIndexes().size(), 2);
}

// Presses on the cells and on the fixed column come with the row under the pointer, -1 below
// the last row, where the press changes nothing; the key press is reported before the grid
// moves the current cell.
void StringGridTest::fixedColumnGridReportsKeysPressesAndDoubleClicks() {
    QWidget window;
    StringGrid grid(3, 3, 0, 1, &window);
    grid.resize(300, 200);
    // Keeps Qt from opening an editor on a double click or key, so only the callbacks are under
    // test.
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    Events events;
    // Logs the row as it is during the callback, so "key 1 at 1" followed by a final row of 2
    // shows that the report comes before the move.
    grid.OnKeyDown = [&](int key, Qt::KeyboardModifiers) {
        events.push_back("key " + std::to_string(key == Qt::Key_Down) + " at " +
                         std::to_string(grid.Row()));
    };
    grid.OnMouseDown = [&](Qt::MouseButton button, int row) {
        events.push_back("press " + std::to_string(button == Qt::RightButton) + " " +
                         std::to_string(row));
    };
    grid.OnDblClick = [&] { events.push_back("double"); };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The fixed column is a header with its own viewport, so clicks on it must be sent there and
    // not to the grid's viewport.
    QWidget* slotNames = grid.verticalHeader()->viewport();
    const QPoint nameOfRow2(10, grid.verticalHeader()->sectionViewportPosition(2) + 8);
    QTest::mouseClick(slotNames, Qt::RightButton, {}, nameOfRow2);
    QTest::mouseClick(slotNames, Qt::LeftButton, {}, nameOfRow2); // a double click's first click
    // This call adds "double" but no further "press" entry.
    QTest::mouseDClick(slotNames, Qt::LeftButton, {}, nameOfRow2);
    // At a height of 190 the pointer is below the three rows, so the row is -1.
    QTest::mouseClick(slotNames, Qt::LeftButton, {}, QPoint(10, 190));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(1, 1)).center());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(100, 190));
    QCOMPARE(grid.Row(), 1);
    QCOMPARE(grid.selectionModel()->selectedIndexes().size(), 1); // kept by a press on no cell
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(events, (Events{"press 1 2", "press 0 2", "double", "press 0 -1", "press 0 1",
                             "press 0 -1", "key 1 at 1"}));
    QCOMPARE(grid.Row(), 2);
}

QTEST_MAIN(StringGridTest)
#include "string_grid_test.moc"
