/*
 * Checks what the item grid shows for raw item records: the display form of each cell, column
 * widths, cut texts with their tooltips, and the count label above the grid. Rows are filled
 * either directly or from the item list, by showing all items or by applying a filter. Row 0 holds
 * the headers and at least one row always follows it, so an empty result shows as one blank row.
 * The label and the "Cancel Filter" button must follow each of these changes.
 */
#include "gui/items/item_view.h"

#include "core/filter/filter_criteria.h"
#include "core/store/grid_columns.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"
#include "core/store/property_flags.h"
#include "gui/widgets/game_text.h"
#include "gui/widgets/string_grid.h"
#include "tests/support/filter_test_items.h"
#include "tests/support/item_view_host.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <string>
#include <vector>

namespace {

// The item view with "Cancel Filter" shown, so that hiding it shows.
struct ItemGrid : ItemViewHost {
    // The base class is constructed first, so the view already exists when this reference is
    // bound.
    StringGrid& sgOrv = *view->sgOrv;

    ItemGrid() { view->btnShowAll->show(); }
    std::string Row(int row) const {
        std::string cells;
        // Joins the cells of one row with bars, with none after the last, so that a whole row can
        // be compared as one text.
        for (int c = 0; c < ItemFieldCount; ++c)
            cells += sgOrv.Cells(c, row) + (c + 1 < ItemFieldCount ? "|" : "");
        return cells;
    }
    std::vector<std::string> ShownNames() const {
        std::vector<std::string> names;
        // Starts below the header row. A grid without items still has its blank row and so gives
        // one empty name, not an empty list.
        for (int row = 1; row < sgOrv.RowCount(); ++row)
            names.push_back(sgOrv.Cells(FieldName, row));
        return names;
    }
};

// A blank row as Row() gives it: 23 empty cells with 22 bars between them.
const std::string Empty22 = std::string(22, '|');

} // namespace

class ItemGridDisplayTest : public QObject {
    Q_OBJECT
private slots:
    void columnsTakeHeadersAndMeasuredWidths();
    // QtTest fills the table from the function ending in _data and runs the test of the same name
    // once for each of its rows.
    void fillGridRowShowsDisplayForms_data();
    void fillGridRowShowsDisplayForms();
    void valueWiderThanItsColumnEndsInEllipsisWithWholeTooltip();
    void propertiesTooltipSpellsTheFlagsOut();
    void showAllItemsOfEmptyListLeavesOneEmptyRow();
    void showAllItemsFollowsListOrder();
    void cancelFilterKeepsCurrentItem();
    void cancelFilterOnEmptyResultChoosesNoRow();
    void applyFilterShowsTheMatchesAndCancelFilter_data();
    void applyFilterShowsTheMatchesAndCancelFilter();
    void importLabelCountsUpdatesAndRecords();
};

void ItemGridDisplayTest::columnsTakeHeadersAndMeasuredWidths() {
    ItemGrid grid;
    const QFontMetrics metrics(grid.sgOrv.font());
    for (int c = 0; c < ItemFieldCount; ++c) {
        QCOMPARE(grid.sgOrv.Cells(c, 0), std::string(ColumnHeaders[c]));
        // A column is as wide as its sample text in the grid's own font plus 4 pixels, so the
        // widths follow the font.
        QCOMPARE(grid.sgOrv.ColWidths(c),
                 metrics.horizontalAdvance(FromGameText(ColumnWidthSamples[c])) + 4);
    }
    QCOMPARE(grid.sgOrv.model()->headerData(21, Qt::Horizontal).toString(), "Properties");
    QVERIFY(grid.sgOrv.ColWidths(1) > grid.sgOrv.ColWidths(2));
}

void ItemGridDisplayTest::fillGridRowShowsDisplayForms_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("cells");
    // The first five cells already hold 4 bars; these 18 bring the row to the full 22.
    const QString tail = QString("|").repeated(18);
    // A positive value in this column gets a plus sign; a negative one keeps its minus, and an
    // empty one stays empty.
    QTest::newRow("positive -AC") << "armor | cap  | 1 | 2 | 5 |"
                                  << "armor|cap|1|2|+5" + tail;
    QTest::newRow("negative -AC") << "armor | cap  |  |  | -2 |"
                                  << "armor|cap|||-2" + tail;
    QTest::newRow("empty -AC") << "armor | cap  | 3 |  |  |"
                               << "armor|cap|3||" + tail;
    // The record is padded so that the flag names fall into column 21. "magic" and "glow" become
    // "m" and "g", and the unknown "bogus" leaves no letter.
    QTest::newRow("property names to letters")
        << "armor | cap  |" + QString(" |").repeated(19) + " magic bogus glow | x"
        << "armor|cap" + QString("|").repeated(20) + "mg|x";
    // Without a bar the whole line is the first field, trimmed of its blanks, and the other cells
    // stay empty.
    QTest::newRow("line without bar") << "  just text  "
                                      << "just text" + QString("|").repeated(22);
    // The "o" is field 23, the last the grid has, so "p" and "q" are dropped.
    QTest::newRow("more than 23 fields") << "a|b" + QString("|").repeated(21) + "o|p|q"
                                         << "a|b" + QString("|").repeated(21) + "o";
}

void ItemGridDisplayTest::fillGridRowShowsDisplayForms() {
    QFETCH(QString, record);
    QFETCH(QString, cells);
    ItemGrid grid;
    // The count includes the header, so there are three item rows. Filling the middle one must
    // leave row 1 blank.
    grid.view->GridRows().SetRowCount(4);
    grid.view->FillGridRow(2, record.toStdString());
    QCOMPARE(QString::fromStdString(grid.Row(2)), cells);
    QCOMPARE(grid.Row(1), Empty22);
}

// Each column shows its width sample whole; a wider value must not read as a shorter number.
void ItemGridDisplayTest::valueWiderThanItsColumnEndsInEllipsisWithWholeTooltip() {
    ItemGrid grid;
    // The tooltip check needs the real position of each cell on the screen, so the window has to
    // be shown first.
    grid.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid.window));
    grid.view->FillGridRow(1, "armor | cap  | 50 | -15 |  | 10 | 3500 |");
    auto tooltipShown = [&](int col) {
        // The model does not count the header, so its row 0 is grid row 1.
        const QPoint centre = grid.sgOrv.visualRect(grid.sgOrv.model()->index(0, col)).center();
        QHelpEvent help(QEvent::ToolTip, centre, grid.sgOrv.viewport()->mapToGlobal(centre));
        // The event is sent directly and handled before the call returns, so the test need not
        // wait for a hover and can read the accepted flag at once.
        QApplication::sendEvent(grid.sgOrv.viewport(), &help);
        return help.isAccepted();
    };

    const std::vector<std::string_view> samples(ColumnWidthSamples.begin(),
                                                ColumnWidthSamples.end());
    grid.view->GridRows().SetRowCount(3);
    grid.sgOrv.SetRowCells(2, samples);
    for (int c = 0; c < ItemFieldCount; ++c)
        QCOMPARE(grid.sgOrv.ShownText(c, 2), FromGameText(ColumnWidthSamples[c]));

    // The values 50 and 10 fit, so they need no tooltip. They are checked before the wide ones,
    // whose tooltips would still be on the screen.
    for (const int col : {FieldLv, FieldD1}) {
        QCOMPARE(grid.sgOrv.ShownText(col, 1), QString::fromStdString(grid.sgOrv.Cells(col, 1)));
        QVERIFY(!tooltipShown(col));
        QVERIFY(!QToolTip::isVisible());
    }
    for (const auto& [col, whole] :
         {std::pair{FieldAC, QString("-15")}, std::pair{FieldD2, QString("3500")}}) {
        // The values -15 and 3500 do not fit. With the ellipsis chopped off, the rest must be the
        // beginning of the whole value, which the tooltip then gives in full.
        const QString shown = grid.sgOrv.ShownText(col, 1);
        QVERIFY2(shown.endsWith(QChar(0x2026)) && whole.startsWith(shown.chopped(1)),
                 qPrintable(shown));
        QVERIFY(tooltipShown(col));
        QCOMPARE(QToolTip::text(), whole);
    }
}

// The cell shows a letter per flag, the tooltip their names; a cut cell gives both.
void ItemGridDisplayTest::propertiesTooltipSpellsTheFlagsOut() {
    ItemGrid grid;
    grid.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid.window));
    std::string record = NewItemRecord("head", "cap");
    SetField(record, FieldProperties, "glow anti-good not_in_game");
    grid.view->FillGridRow(1, record);
    QCOMPARE(grid.sgOrv.Cells(FieldProperties, 1), "gG*");
    const QPoint centre =
        grid.sgOrv.visualRect(grid.sgOrv.model()->index(0, FieldProperties)).center();
    QHelpEvent help(QEvent::ToolTip, centre, grid.sgOrv.viewport()->mapToGlobal(centre));
    QApplication::sendEvent(grid.sgOrv.viewport(), &help);
    QVERIFY(help.isAccepted());
    // The three letters fit the cell, so the tooltip holds the names alone, without repeating the
    // letters.
    QCOMPARE(QToolTip::text(), "glow anti-good not_in_game");
    QCOMPARE(grid.sgOrv.ToolTipOf(FieldName, 1), "");

    // With all flags set the letters no longer fit, so the tooltip gives the letters on its first
    // line and the names on the second.
    std::string letters, names;
    for (const PropertyFlag& flag : PropertyFlags) {
        letters += flag.letter;
        names += std::string(names.empty() ? "" : " ") + std::string(flag.name);
    }
    SetField(record, FieldProperties, names);
    grid.view->FillGridRow(1, record);
    QCOMPARE(grid.sgOrv.ToolTipOf(FieldProperties, 1),
             QString::fromStdString(letters + "\n" + names));
}

void ItemGridDisplayTest::showAllItemsOfEmptyListLeavesOneEmptyRow() {
    ItemGrid grid;
    // Leaves an old row in the grid, so that the test shows it being cleared and not just never
    // filled.
    grid.view->FillGridRow(1, "light | torch  | 1");
    grid.view->ShowAllItems();
    // The header and one blank row remain, while the label counts 0 items.
    QCOMPARE(grid.sgOrv.RowCount(), 2);
    QCOMPARE(grid.Row(1), Empty22);
    QCOMPARE(grid.sgOrv.Cells(0, 0), "Type");
    QCOMPARE(grid.view->lblFilter->text(), "0 items total");
    QVERIFY(grid.view->btnShowAll->isHidden());
}

void ItemGridDisplayTest::showAllItemsFollowsListOrder() {
    ItemGrid grid;
    // The sword is added first but shown last: the grid follows the order the list keeps, not the
    // order of adding.
    grid.items.AddAll({"weapon | sword  | 5", "armor | cap  | 1", "light | torch  | 2"});
    grid.view->ShowAllItems();
    QCOMPARE(grid.sgOrv.RowCount(), 4);
    QCOMPARE(grid.sgOrv.Cells(1, 1), "cap");
    QCOMPARE(grid.sgOrv.Cells(1, 2), "torch");
    QCOMPARE(grid.sgOrv.Cells(1, 3), "sword");
    QCOMPARE(grid.view->lblFilter->text(), "3 items total");
}

// Cancel Filter also ends a pending item pick.
void ItemGridDisplayTest::cancelFilterKeepsCurrentItem() {
    ItemGrid grid;
    grid.items.AddAll(
        {"weapon | sword  | 5", "armor | cap  | 1", "light | torch  | 2", "armor | boots  | 4"});
    // Builds a filtered grid by hand: the header and two of the four items, with the matching
    // label.
    grid.view->GridRows().SetRowCount(3);
    grid.view->FillGridRow(1, grid.items.At(0));
    grid.view->FillGridRow(2, "weapon | sword  | 5");
    grid.view->ShowCount(2, ItemsFilteredText);
    QCOMPARE(grid.view->lblFilter->text(), "2 items filtered");
    grid.view->SlotPickPending = true;
    // The column comes first, as in Cells, so this is column 3 of row 2, the sword.
    grid.sgOrv.SetCurrentCell(3, 2);
    grid.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid.window));
    QTest::mouseClick(grid.view->btnShowAll, Qt::LeftButton);
    // The sword moves from row 2 to row 4 when all items return, so the current item has to be
    // found again by its record, not by its row number.
    QCOMPARE(grid.sgOrv.Row(), 4);
    QCOMPARE(grid.sgOrv.Cells(1, grid.sgOrv.Row()), "sword");
    QCOMPARE(grid.view->lblFilter->text(), "4 items total");
    QVERIFY(grid.view->btnShowAll->isHidden());
    QVERIFY(!grid.view->SlotPickPending);
}

void ItemGridDisplayTest::cancelFilterOnEmptyResultChoosesNoRow() {
    ItemGrid grid;
    grid.items.AddAll({"weapon | sword  | 5", "armor | cap  | 1"});
    grid.view->GridRows().SetRowCount(2);
    // A blank row stands for an empty filter result. It matches no item, so after the full list
    // returns the current row is simply the first.
    grid.view->GridRows().ClearGridRow(1);
    grid.view->btnShowAllClick();
    QCOMPARE(grid.sgOrv.RowCount(), 3);
    QCOMPARE(grid.sgOrv.Row(), 1);
    QCOMPARE(grid.view->lblFilter->text(), "2 items total");
}

void ItemGridDisplayTest::applyFilterShowsTheMatchesAndCancelFilter_data() {
    QTest::addColumn<QString>("nameText");
    QTest::addColumn<std::vector<std::string>>("shown");
    QTest::addColumn<QString>("label");
    // An empty name text is no test, but the axe of weight 90 is still kept out.
    QTest::newRow("no test: all but the heavy weapon")
        << "" << std::vector<std::string>{"a long sword", "a cap"} << "2 items filtered";
    QTest::newRow("one match") << "sword" << std::vector<std::string>{"a long sword"}
                               << "1 items filtered";
    // The blank row gives one empty name, although the label says 0.
    QTest::newRow("no match leaves one empty row")
        << "nothing like it" << std::vector<std::string>{""} << "0 items filtered";
}

// The grid showed all three items before; the filter writes over it and trims it.
void ItemGridDisplayTest::applyFilterShowsTheMatchesAndCancelFilter() {
    QFETCH(QString, nameText);
    QFETCH(std::vector<std::string>, shown);
    QFETCH(QString, label);
    ItemGrid grid;
    grid.items.AddAll({TestItem("*", "a long sword", {{FieldWgt, "20"}}),
                       TestItem("*", "a huge axe", {{FieldWgt, "90"}}),
                       TestItem("armor", "a cap")});
    // Fills three rows first, so that a filter with fewer matches has old rows to remove.
    grid.view->ShowAllItems();
    grid.view->SlotPickPending = true;
    FilterCriteria criteria;
    criteria.NameText = nameText.toStdString();
    grid.view->ApplyFilter(criteria);
    QCOMPARE(grid.ShownNames(), shown);
    QCOMPARE(grid.view->lblFilter->text(), label);
    QVERIFY(!grid.view->btnShowAll->isHidden());
    // An override cursor left behind would change the pointer of the whole application.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(grid.view->SlotPickPending); // a filter run keeps a pending pick
}

// A recount after a follow counts the records shown and keeps the updates of the import.
void ItemGridDisplayTest::importLabelCountsUpdatesAndRecords() {
    ItemGrid grid;
    grid.view->ShowUpdateCount(474, 412);
    QCOMPARE(grid.view->lblFilter->text(), "474 updates, 412 records");
    // With no records the label leaves that part out and gives only the updates.
    grid.view->ShowUpdateCount(0, 0);
    QCOMPARE(grid.view->lblFilter->text(), "0 updates");
    const std::string cap = NewItemRecord("head", "cap");
    grid.items.Add(cap);
    grid.view->FillGridRow(1, cap);
    // The recount finds the one row just filled and keeps the 0 updates from the import; a single
    // record is written without the plural "s".
    grid.view->RecountShownRecords();
    QCOMPARE(grid.view->lblFilter->text(), "0 updates, 1 record");
    // After a filter label the recount keeps the filter wording and replaces only the number, here
    // 3 by the 1 row really shown.
    grid.view->ShowCount(3, ItemsFilteredText);
    grid.view->RecountShownRecords();
    QCOMPARE(grid.view->lblFilter->text(), "1 items filtered");
}

// As the class with Q_OBJECT is defined in this source file, its moc output is included at the
// end.
QTEST_MAIN(ItemGridDisplayTest)
#include "item_grid_display_test.moc"
