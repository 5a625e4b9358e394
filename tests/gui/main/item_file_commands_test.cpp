// "Follow log…", "Merge item file…" and "Export…" in the main window.

#include "core/filter/filter_criteria.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"
#include "gui/main/follow_command.h"
#include "tests/support/main_window_host.h"

#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs the main window's follow, merge and export commands on real files in a temporary folder.
// init() starts a window on a list of cap and torch; the tests then append game text to a log or
// answer a file dialog, and check the grid, the labels, the messages and the files written. Where
// a test calls Poll() itself, it has the log read at that moment instead of waiting for the follow
// to do so.
const std::string Cap = "head | cap  | 5 | 2 | | | | | | | | | | | | | | | | 1 | 10 |  |";
const std::string Torch = "light | torch  | 1 | | | | | | | | | | | | | | | | | 1 | 2 |  |";
// Differs from Cap only in the third field, the level. The lower level is the better one, so both
// a log and a merge replace 5 by 3.
const std::string BetterCap = "head | cap  | 3 | 2 | | | | | | | | | | | | | | | | 1 | 10 |  |";
const std::string Apron = "body | apron  | 0 | | | | | | | | | | | | | | | | | 0 | 0 |  |";
// Says nothing of the armor class, so the 2 in the cap's fourth field has to survive the update.
const std::string BetterCapBlock = "Object 'a cap' is an armor, with wear location:  head\n"
                                   "Its weight is 1, value is 10, and level is 3.\n\n";
// Names no weight, value or level: the record made from it is Apron, with 0 in these three fields.
const std::string ApronBlock = "Object 'an apron' is an armor, with wear location:  body\n\n";

void Append(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next Poll(). Binary mode keeps the line ends as given.
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

// Answers the next file dialog with the path typed into its name field.
void AnswerFileDialog(const std::string& path) {
    // Has to be set up before the click: the dialog runs its event loop inside the click, and the
    // timer fires there. The path is captured by value because this function has returned by then.
    QTimer::singleShot(0, [path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(path));
        // accept() is protected in QFileDialog but public in QDialog, hence the cast; the call is
        // virtual.
        static_cast<QDialog*>(dialog)->accept(); // the file dialog's own check runs too
    });
}

// The names the grid shows, from row 1 on.
QStringList ShownNames(const StringGrid& grid) {
    QStringList names;
    for (int row = 1; row < grid.RowCount(); ++row)
        names << QString::fromStdString(grid.Cells(FieldName, row));
    return names;
}

} // namespace

enum class GridOrder { List, LevelColumn, Filter, Search };
// Makes GridOrder known to Qt's meta-type system, which the test data columns use. The macro must
// stand outside any namespace.
Q_DECLARE_METATYPE(GridOrder)

class ItemFileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void followUpdatesTheGridInPlaceAndSavesWhenStopped();
    void followAfterReadLogCountsTheUpdatesTheGridShows();
    void followedRecordsGoWhereTheGridShowsThem_data();
    void followedRecordsGoWhereTheGridShowsThem();
    void followWaitsWhileACellIsEdited();
    void followSaysItIsPausedWhileADialogIsOpen();
    void followOfAFolderIsRefusedWithItsPath();
    void mergeShowsTheRecordsItChangedAndTheCounts();
    void exportWritesTheRowsTheGridShows();

private:
    std::unique_ptr<MainWindowHost> host_;
};

void ItemFileCommandsTest::init() {
    host_ = std::make_unique<MainWindowHost>();
    // The file has to be there before Start(). Cap before torch is the list order; by level the
    // two swap, since 1 comes before 5.
    host_->folder.Write("Orv_Item.txt", Cap + "\r\n" + Torch + "\r\n");
    host_->Start();
}

void ItemFileCommandsTest::cleanup() {
    host_.reset();
}

// The grid keeps showing all items in list order, a changed record's and a new one's at their
// places. The status line names the log and counts the updates; the button stops the follow.
void ItemFileCommandsTest::followUpdatesTheGridInPlaceAndSavesWhenStopped() {
    TfrmOrv& frmOrv = *host_->frmOrv;
    const std::string log = host_->folder.Write("game.log", "old talk\n");
    AnswerFileDialog(log);
    QTest::mouseClick(frmOrv.itemView->btnFollow, Qt::LeftButton);
    QVERIFY(frmOrv.followCommand->Following());
    QCOMPARE(frmOrv.itemView->btnFollow->text(), "Stop following");
    QVERIFY(frmOrv.lblStatus->isVisible());
    QCOMPARE(frmOrv.lblStatus->text(), "Following game.log: 0 updates");

    Append(log, BetterCapBlock + ApronBlock);
    // No Poll() here: the follow has to notice the new text by itself while the event loop runs.
    QTRY_COMPARE_WITH_TIMEOUT(frmOrv.lblStatus->text(), "Following game.log: 2 updates", 20000);
    StringGrid& grid = host_->ItemGrid();
    QCOMPARE(ShownNames(grid), QStringList({"apron", "cap", "torch"}));
    QCOMPARE(grid.Cells(FieldLv, 2), "3");
    QCOMPARE(frmOrv.itemView->lblFilter->text(), "3 items total");

    QTest::mouseClick(frmOrv.itemView->btnFollow, Qt::LeftButton);
    QVERIFY(!frmOrv.followCommand->Following());
    QCOMPARE(frmOrv.itemView->btnFollow->text(), "Follow log…");
    QCOMPARE(frmOrv.lblStatus->text(), "Stopped following game.log: 2 updates");
    // After the stop the file holds the whole list in list order, with CRLF after each record; cap
    // has its new level and its old armor class.
    QCOMPARE(host_->folder.Read("Orv_Item.txt"),
             Apron + "\r\n" + BetterCap + "\r\n" + Torch + "\r\n");
    QVERIFY2(host_->messages.isEmpty(), qPrintable(host_->messages.join(" / ")));
}

// After "Read log" the grid shows the records it changed; the follow's go into it too, and the
// label counts the records it shows beside the updates of "Read log".
void ItemFileCommandsTest::followAfterReadLogCountsTheUpdatesTheGridShows() {
    TfrmOrv& frmOrv = *host_->frmOrv;
    frmOrv.ImportLogFiles({QString::fromStdString(host_->folder.Write("old.log", ApronBlock))});
    QCOMPARE(frmOrv.itemView->lblFilter->text(), "1 updates, 1 record");
    const std::string log = host_->folder.Write("game.log", "");
    frmOrv.FollowLog(log);
    Append(log, BetterCapBlock);
    frmOrv.followCommand->Poll();
    StringGrid& grid = host_->ItemGrid();
    QCOMPARE(grid.RowCount(), 3);
    QCOMPARE(grid.Cells(FieldName, 1), "apron");
    QCOMPARE(grid.Cells(FieldName, 2), "cap");
    // The 1 is the apron from "Read log"; the follow's cap raises only the number of records
    // shown, from 1 to 2.
    QCOMPARE(frmOrv.itemView->lblFilter->text(), "1 updates, 2 records");
    QVERIFY(frmOrv.itemView->btnShowAll->isVisible());
}

void ItemFileCommandsTest::followedRecordsGoWhereTheGridShowsThem_data() {
    QTest::addColumn<GridOrder>("order");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("newest");
    QTest::addColumn<QString>("count");
    QTest::newRow("list order") << GridOrder::List << QStringList{"apron", "cap", "torch"}
                                << "apron"
                                << "3 items total";
    // The levels after the update are apron 0, torch 1 and cap 3.
    QTest::newRow("ordered by level")
        << GridOrder::LevelColumn << QStringList{"apron", "torch", "cap"} << "apron"
        << "3 items total";
    // The apron still counts as an update, but cap is the only record shown and so also the newest
    // shown.
    QTest::newRow("a filter shown, the new record not matching")
        << GridOrder::Filter << QStringList{"cap"} << "cap"
        << "1 items filtered";
    QTest::newRow("a search shown") << GridOrder::Search << QStringList{"apron", "cap"} << "apron"
                                    << "2 items found";
}

// The changed cap and the new apron, written in that order: each goes where the grid's order
// puts it, if the grid's selection takes it, and the newest shown becomes the current row.
void ItemFileCommandsTest::followedRecordsGoWhereTheGridShowsThem() {
    QFETCH(GridOrder, order);
    TfrmOrv& frmOrv = *host_->frmOrv;
    StringGrid& grid = host_->ItemGrid();
    if (order == GridOrder::LevelColumn) {
        frmOrv.itemView->sgOrvHeaderClick(FieldLv);
        QCOMPARE(ShownNames(grid), QStringList({"torch", "cap"}));
    } else if (order == GridOrder::Filter) {
        FilterCriteria criteria;
        criteria.NameText = "cap";
        frmOrv.itemView->ApplyFilter(criteria);
    } else if (order == GridOrder::Search) {
        // The capital A finds apron, whose only "a" is a small one in its name, so the search
        // ignores case.
        frmOrv.itemView->edtSearch->setText("A");
    }
    // Starts on the last record, so that the current row has to change where the apron is shown:
    // in list order it goes from torch to apron.
    grid.SetRow(grid.RowCount() - 1);
    const std::string log = host_->folder.Write("game.log", "");
    frmOrv.FollowLog(log);
    Append(log, BetterCapBlock + ApronBlock);
    frmOrv.followCommand->Poll();
    QCOMPARE(frmOrv.lblStatus->text(), "Following game.log: 2 updates");
    QTEST(ShownNames(grid), "names");
    // Row 0 is the header, so a name's index plus 1 is its row: cap at index 1 is in row 2. Each
    // data row expects cap, so indexOf() finds it.
    QCOMPARE(grid.Cells(FieldLv, static_cast<int>(ShownNames(grid).indexOf("cap")) + 1), "3");
    QTEST(QString::fromStdString(grid.Cells(FieldName, grid.Row())), "newest");
    QTEST(frmOrv.itemView->lblFilter->text(), "count");
    // The follow must keep the order it found; -1 means that no column is marked.
    QCOMPARE(grid.SortMarkColumn(), order == GridOrder::LevelColumn ? FieldLv : -1);
}

// The open cell editor holds its record's position in the list: the follow waits until the edit
// has gone into that record.
void ItemFileCommandsTest::followWaitsWhileACellIsEdited() {
    TfrmOrv& frmOrv = *host_->frmOrv;
    const std::string log = host_->folder.Write("game.log", "");
    frmOrv.FollowLog(log);
    // Row 2 is torch, with weight 1. The apron goes in ahead of it and so would shift its position
    // under the open editor.
    host_->DoubleClickItemCell(FieldWgt, 2);
    QVERIFY(host_->ItemGrid().EditorMode());
    Append(log, "Object 'an apron' is an armor, with wear location:  body\n\n");
    frmOrv.followCommand->Poll();
    QCOMPARE(frmOrv.Items->Count(), 2);
    QCOMPARE(frmOrv.lblStatus->text(),
             "Following game.log: 0 updates, paused while an editor or a dialog is open");
    QTest::keyClicks(QApplication::focusWidget(), "7"); // over the selected 1
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    frmOrv.followCommand->Poll(); // the editor is closed; its commit is still to come
    // Waiting runs the event loop, in which the edit is committed and a later poll reads the
    // apron. The count is 1 because typing into a cell is no update from the log.
    QTRY_COMPARE_WITH_TIMEOUT(frmOrv.lblStatus->text(), "Following game.log: 1 update", 20000);
    QCOMPARE(frmOrv.Items->Count(), 3);
    QCOMPARE(
        QString::fromStdString(frmOrv.Items->At(frmOrv.Items->FindItem("light", "torch"))),
        QString::fromStdString("light | torch  | 1 | | | | | | | | | | | | | | | | | 7 | 2 |  |"));
    // With the apron in front, cap takes the position torch had, so an edit committed to the old
    // position would show here.
    QCOMPARE(QString::fromStdString(frmOrv.Items->At(frmOrv.Items->FindItem("head", "cap"))),
             QString::fromStdString(Cap));
}

void ItemFileCommandsTest::followSaysItIsPausedWhileADialogIsOpen() {
    TfrmOrv& frmOrv = *host_->frmOrv;
    const std::string log = host_->folder.Write("game.log", "");
    frmOrv.FollowLog(log);
    Append(log, ApronBlock);
    QDialog dialog(&frmOrv);
    QString statusWhileOpen;
    // Fires inside exec(). The text is only stored here: a failing QCOMPARE would return from the
    // lambda before reject(), and exec() would not end.
    QTimer::singleShot(0, [&] {
        frmOrv.followCommand->Poll();
        statusWhileOpen = frmOrv.lblStatus->text();
        dialog.reject();
    });
    dialog.exec();
    QCOMPARE(statusWhileOpen,
             "Following game.log: 0 updates, paused while an editor or a dialog is open");
    QCOMPARE(frmOrv.Items->Count(), 2);
    // The paused poll left the text unread, so this one still finds the apron.
    frmOrv.followCommand->Poll();
    QCOMPARE(frmOrv.lblStatus->text(), "Following game.log: 1 update");
}

void ItemFileCommandsTest::followOfAFolderIsRefusedWithItsPath() {
    TfrmOrv& frmOrv = *host_->frmOrv;
    const std::string folder = host_->folder.Path() + "logs";
    std::filesystem::create_directory(folder);
    RunGuarded([&] { frmOrv.FollowLog(folder); });
    QCOMPARE(host_->messages, QStringList{QString::fromStdString("Cannot follow log " + folder +
                                                                 ": it is a folder.")});
    QVERIFY(!frmOrv.followCommand->Following());
    QCOMPARE(frmOrv.itemView->btnFollow->text(), "Follow log…");
}

void ItemFileCommandsTest::mergeShowsTheRecordsItChangedAndTheCounts() {
    TfrmOrv& frmOrv = *host_->frmOrv;
    const std::string other = host_->folder.Write(
        "friend.txt", BetterCap + "\r\n" + Torch + "\r\nno record\r\n" + Apron + "\r\n");
    AnswerFileDialog(other);
    QTest::mouseClick(frmOrv.itemView->btnMerge, Qt::LeftButton);
    QCOMPARE(frmOrv.itemView->lblFilter->text(), "2 updates");
    QVERIFY(frmOrv.itemView->btnShowAll->isVisible());
    StringGrid& grid = host_->ItemGrid();
    QCOMPARE(grid.RowCount(), 3);
    QCOMPARE(grid.Cells(FieldName, 1), "apron");
    QCOMPARE(grid.Cells(FieldName, 2), "cap");
    QCOMPARE(grid.Cells(FieldLv, 2), "3");
    QCOMPARE(frmOrv.lblStatus->text(), "Merged: 1 added (in italics), 1 improved, 1 left");
    QCOMPARE(grid.ToolTipOf(FieldName, 1), "Added by the merge");
    QCOMPARE(grid.ToolTipOf(FieldLv, 2), "Improved by the merge");
    QVERIFY(grid.RowInItalics(1));
    QVERIFY(!grid.RowInItalics(2));
    QCOMPARE(host_->messages,
             QStringList{QString::fromStdString(other) +
                         ", line 3: 1 field where a record has 23\nThese lines are no item "
                         "records and were skipped."});

    QTest::mouseClick(frmOrv.itemView->btnShowAll, Qt::LeftButton);
    // Row 1 is the apron in the full list too, so the checks show that its marks are gone, not
    // that another record took the row.
    QCOMPARE(grid.ToolTipOf(FieldName, 1), "");
    QVERIFY(!grid.RowInItalics(1));
}

// What a filter left in the grid is what goes out.
void ItemFileCommandsTest::exportWritesTheRowsTheGridShows() {
    TfrmOrv& frmOrv = *host_->frmOrv;
    FilterCriteria criteria;
    criteria.NameText = "torch";
    frmOrv.itemView->ApplyFilter(criteria);
    const std::string csv = host_->folder.File("torch.csv");
    AnswerFileDialog(csv);
    QTest::mouseClick(frmOrv.itemView->btnExport, Qt::LeftButton);
    // Empty fields stay as empty columns, so the row has 23 fields like the header.
    QCOMPARE(host_->folder.Read("torch.csv"),
             "Type,Name,Lv,AC,-AC,d1,d2,HR,DR,HP,MP,ST,DE,CO,IN,WI,LK,CH,MV,Wgt,Value,Properties,"
             "Other\r\nlight,torch,1,,,,,,,,,,,,,,,,,1,2,,\r\n");
    QCOMPARE(frmOrv.lblStatus->text(), "Exported 1 item to torch.csv");

    AnswerFileDialog(host_->folder.File("torch.json")); // among CSV files
    QTest::mouseClick(frmOrv.itemView->btnExport, Qt::LeftButton);
    // The suffix of the typed name decides the format, although the dialog is set to CSV files.
    // Here empty fields are left out, and numbers stand without quotes.
    QCOMPARE(host_->folder.Read("torch.json"), "[\n  {\n    \"Type\": \"light\",\n    \"Name\": "
                                               "\"torch\",\n    \"Lv\": 1,\n    \"Wgt\": 1,\n    "
                                               "\"Value\": 2\n  }\n]\n");
}

QTEST_MAIN(ItemFileCommandsTest)
#include "item_file_commands_test.moc"
