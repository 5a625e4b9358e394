#include "gui/items/item_grid_display.h"

#include "core/store/grid_columns.h"
#include "gui/widgets/string_grid.h"
#include "gui/widgets/game_text.h"
#include "core/store/item_list.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <string>

namespace {

struct ItemGrid {
    StringGrid sgOrv{ItemFieldCount, 2, 1, 0};
    QLabel lblFilter;
    QPushButton btnShowAll;
    ItemGridDisplay display{sgOrv, lblFilter, btnShowAll};
    ItemList items{"en_US"};

    ItemGrid() {
        display.SetUpColumns();
        btnShowAll.show();
    }
    std::string Row(int row) const {
        std::string cells;
        for (int c = 0; c < ItemFieldCount; ++c)
            cells += sgOrv.Cells(c, row) + (c + 1 < ItemFieldCount ? "|" : "");
        return cells;
    }
};

const std::string Empty22 = std::string(22, '|');

} // namespace

class ItemGridDisplayTest : public QObject {
    Q_OBJECT
private slots:
    void columnsTakeHeadersAndMeasuredWidths();
    void fillGridRowShowsDisplayForms_data();
    void fillGridRowShowsDisplayForms();
    void showAllItemsOfEmptyListLeavesOneEmptyRow();
    void showAllItemsFollowsListOrder();
    void cancelFilterKeepsCurrentItem();
    void cancelFilterOnEmptyResultChoosesNoRow();
};

void ItemGridDisplayTest::columnsTakeHeadersAndMeasuredWidths() {
    ItemGrid grid;
    const QFontMetrics metrics(grid.sgOrv.font());
    for (int c = 0; c < ItemFieldCount; ++c) {
        QCOMPARE(grid.sgOrv.Cells(c, 0), std::string(ColumnHeaders[c]));
        QCOMPARE(grid.sgOrv.ColWidths(c),
                 metrics.horizontalAdvance(FromGameText(ColumnWidthSamples[c])) + 4);
    }
    QCOMPARE(grid.sgOrv.model()->headerData(21, Qt::Horizontal).toString(), "Properties");
    QVERIFY(grid.sgOrv.ColWidths(1) > grid.sgOrv.ColWidths(2));
}

void ItemGridDisplayTest::fillGridRowShowsDisplayForms_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("cells");
    const QString tail = QString("|").repeated(18);
    QTest::newRow("positive -AC") << "armor | cap  | 1 | 2 | 5 |"
                                  << "armor|cap|1|2|+5" + tail;
    QTest::newRow("negative -AC") << "armor | cap  |  |  | -2 |"
                                  << "armor|cap|||-2" + tail;
    QTest::newRow("empty -AC") << "armor | cap  | 3 |  |  |"
                               << "armor|cap|3||" + tail;
    QTest::newRow("property names to letters")
        << "armor | cap  |" + QString(" |").repeated(19) + " magic bogus glow | x"
        << "armor|cap" + QString("|").repeated(20) + "mg|x";
    QTest::newRow("line without bar") << "  just text  "
                                      << "just text" + QString("|").repeated(22);
    QTest::newRow("more than 23 fields") << "a|b" + QString("|").repeated(21) + "o|p|q"
                                         << "a|b" + QString("|").repeated(21) + "o";
}

void ItemGridDisplayTest::fillGridRowShowsDisplayForms() {
    QFETCH(QString, record);
    QFETCH(QString, cells);
    ItemGrid grid;
    grid.display.SetRowCount(3);
    grid.display.FillGridRow(2, record.toStdString());
    QCOMPARE(QString::fromStdString(grid.Row(2)), cells);
    QCOMPARE(grid.Row(1), Empty22);
}

void ItemGridDisplayTest::showAllItemsOfEmptyListLeavesOneEmptyRow() {
    ItemGrid grid;
    grid.display.FillGridRow(1, "light | torch  | 1");
    grid.display.ShowAllItems(grid.items);
    QCOMPARE(grid.sgOrv.RowCount(), 2);
    QCOMPARE(grid.Row(1), Empty22);
    QCOMPARE(grid.sgOrv.Cells(0, 0), "Type");
    QCOMPARE(grid.lblFilter.text(), "0 items total");
    QVERIFY(grid.btnShowAll.isHidden());
}

void ItemGridDisplayTest::showAllItemsFollowsListOrder() {
    ItemGrid grid;
    grid.items.AddAll({"weapon | sword  | 5", "armor | cap  | 1", "light | torch  | 2"});
    grid.display.ShowAllItems(grid.items);
    QCOMPARE(grid.sgOrv.RowCount(), 4);
    QCOMPARE(grid.sgOrv.Cells(1, 1), "cap");
    QCOMPARE(grid.sgOrv.Cells(1, 2), "torch");
    QCOMPARE(grid.sgOrv.Cells(1, 3), "sword");
    QCOMPARE(grid.lblFilter.text(), "3 items total");
}

void ItemGridDisplayTest::cancelFilterKeepsCurrentItem() {
    ItemGrid grid;
    grid.items.AddAll(
        {"weapon | sword  | 5", "armor | cap  | 1", "light | torch  | 2", "armor | boots  | 4"});
    grid.display.SetRowCount(3);
    grid.display.FillGridRow(1, grid.items.At(0));
    grid.display.FillGridRow(2, "weapon | sword  | 5");
    grid.display.ShowCount(2, ItemsFilteredText);
    QCOMPARE(grid.lblFilter.text(), "2 items filtered");
    grid.sgOrv.SetCurrentCell(3, 2);
    grid.display.btnShowAllClick(grid.items);
    QCOMPARE(grid.sgOrv.Row(), 4);
    QCOMPARE(grid.sgOrv.Cells(1, grid.sgOrv.Row()), "sword");
    QCOMPARE(grid.lblFilter.text(), "4 items total");
    QVERIFY(grid.btnShowAll.isHidden());
}

void ItemGridDisplayTest::cancelFilterOnEmptyResultChoosesNoRow() {
    ItemGrid grid;
    grid.items.AddAll({"weapon | sword  | 5", "armor | cap  | 1"});
    grid.display.SetRowCount(2);
    grid.display.ClearGridRow(1);
    grid.display.btnShowAllClick(grid.items);
    QCOMPARE(grid.sgOrv.RowCount(), 3);
    QCOMPARE(grid.sgOrv.Row(), 1);
    QCOMPARE(grid.lblFilter.text(), "2 items total");
}

QTEST_MAIN(ItemGridDisplayTest)
#include "item_grid_display_test.moc"
