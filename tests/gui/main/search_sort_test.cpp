// The search field, the order by a column and the column widths of the main window's item grid.

#include "core/filter/filter_criteria.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"
#include "tests/support/main_window_host.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

#include <string>

namespace {

// Every seventh item is a ring; the levels count down from 100 and repeat.
std::string ManyItems(int count) {
    std::string file;
    for (int i = 0; i < count; ++i) {
        std::string record = NewItemRecord("finger", (i % 7 == 0 ? "a silver Ring " : "a band ") +
                                                         std::to_string(i));
        SetField(record, FieldLv, std::to_string(100 - i % 100));
        file += record + "\r\n";
    }
    return file;
}

std::vector<std::string> Column(const StringGrid& grid, int col) {
    std::vector<std::string> cells;
    for (int row = 1; row < grid.RowCount(); ++row)
        cells.push_back(grid.Cells(col, row));
    return cells;
}

} // namespace

class SearchSortTest : public QObject {
    Q_OBJECT
private slots:
    void searchNarrowsAHundredThousandItems();
    void headerClickOrdersTheRowsByLevel();
    void columnsAreResizedAndFitted();
};

// Each typed letter narrows the grid to the names that hold the text, in any letter case; a
// filter set narrows it further, and Esc empties the field again.
void SearchSortTest::searchNarrowsAHundredThousandItems() {
    constexpr int Count = 100'000;
    MainWindowHost host;
    host.folder.Write("Orv_Item.txt", ManyItems(Count));
    host.Start();
    TfrmOrv& frmOrv = *host.frmOrv;
    QLineEdit& search = *frmOrv.itemView->edtSearch;
    const StringGrid& grid = host.ItemGrid();

    frmOrv.actFind->trigger();
    QVERIFY(search.hasFocus());
    QTest::keyClicks(&search, "RING 7");
    const int rings = (Count + 6) / 7;
    int expected = 0;
    for (int i = 0; i < Count; i += 7)
        expected += std::to_string(i).starts_with("7");
    QCOMPARE(grid.RowCount() - 1, expected);
    for (const std::string& name : Column(grid, FieldName))
        QVERIFY2(name.starts_with("a silver Ring 7"), name.c_str());
    QCOMPARE(frmOrv.itemView->lblFilter->text(), QString("%1 items found").arg(expected));

    QTest::keyClick(&search, Qt::Key_Backspace);
    QTest::keyClick(&search, Qt::Key_Backspace);
    QCOMPARE(grid.RowCount() - 1, rings);
    FilterCriteria highLevels;
    highLevels.MinDR = 0;
    highLevels.MaxLevel = 1; // only the levels 100 - i % 100 = 1: i % 100 = 99
    frmOrv.itemView->ApplyFilter(highLevels);
    QCOMPARE(search.text(), "RING");
    for (const std::string& name : Column(grid, FieldName)) {
        QVERIFY2(name.starts_with("a silver Ring "), name.c_str());
        QVERIFY2(name.ends_with("99"), name.c_str());
    }
    const int both = grid.RowCount() - 1;
    QCOMPARE(both, Count / 100 / 7 + 1);
    QCOMPARE(frmOrv.itemView->lblFilter->text(), QString("%1 found in filter").arg(both));

    QTest::keyClick(&search, Qt::Key_Escape);
    QVERIFY(search.text().isEmpty());
    QCOMPARE(grid.RowCount() - 1, Count / 100);
    QCOMPARE(frmOrv.itemView->lblFilter->text(), QString("%1 items filtered").arg(Count / 100));
    QVERIFY(frmOrv.itemView->btnShowAll->isVisible());
}

// Numbers by value with the empty level last; a second click reverses, empty still last. The
// list and the file keep their order, and a filter shows list order again.
void SearchSortTest::headerClickOrdersTheRowsByLevel() {
    MainWindowHost host;
    std::string file;
    for (const auto& [name, level] :
         {std::pair{"axe", "5"}, {"bow", ""}, {"club", "10"}, {"dirk", "9"}, {"epee", "-1"}}) {
        std::string record = NewItemRecord("*", name);
        SetField(record, FieldLv, level);
        file += record + "\r\n";
    }
    host.folder.Write("Orv_Item.txt", file);
    host.Start();
    StringGrid& grid = host.ItemGrid();
    QHeaderView& header = *grid.horizontalHeader();
    const QPoint level(header.sectionViewportPosition(FieldLv) + 5, header.height() / 2);

    grid.SetCurrentCell(FieldName, 4);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, level);
    QCOMPARE(Column(grid, FieldName),
             (std::vector<std::string>{"epee", "axe", "dirk", "club", "bow"}));
    QCOMPARE(grid.Cells(FieldName, grid.Row()), "dirk"); // the current row went with its item
    QVERIFY(header.isSortIndicatorShown());
    QCOMPARE(header.sortIndicatorSection(), FieldLv);
    QCOMPARE(header.sortIndicatorOrder(), Qt::AscendingOrder);

    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, level);
    QCOMPARE(Column(grid, FieldName),
             (std::vector<std::string>{"club", "dirk", "axe", "epee", "bow"}));
    QCOMPARE(header.sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE((*host.frmOrv->Items)[0].substr(0, 9), "* | axe  ");

    host.frmOrv->itemView->ApplyFilter(FilterCriteria());
    QCOMPARE(Column(grid, FieldName),
             (std::vector<std::string>{"axe", "bow", "club", "dirk", "epee"}));
    QVERIFY(!header.isSortIndicatorShown());
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, level);
    host.Quit();
    QCOMPARE(host.folder.Read("Orv_Item.txt"), file);
}

// A column's border is dragged to a width; a double click on it fits the column to its text.
void SearchSortTest::columnsAreResizedAndFitted() {
    MainWindowHost host;
    host.folder.Write("Orv_Item.txt",
                      NewItemRecord("light", "a long lamp to light the way home") + "\r\n");
    host.Start();
    StringGrid& grid = host.ItemGrid();
    QHeaderView& header = *grid.horizontalHeader();
    QCOMPARE(header.sectionResizeMode(FieldName), QHeaderView::Interactive);
    grid.SetColWidths(FieldName, 30);
    const QPoint border(header.sectionViewportPosition(FieldName) + 29, header.height() / 2);
    QTest::mouseDClick(header.viewport(), Qt::LeftButton, {}, border);
    QTRY_VERIFY(grid.ColWidths(FieldName) > 30);
    QCOMPARE(grid.ShownText(FieldName, 1), "a long lamp to light the way home");
}

QTEST_MAIN(SearchSortTest)
#include "search_sort_test.moc"
