// When the main window writes its data files while it runs, and the character totals that follow
// the item list.

#include "core/store/item_list.h"
#include "core/store/item_record.h"
#include "gui/items/item_view.h"
#include "gui/lookup/dbus_names.h"
#include "gui/main/follow_command.h"
#include "gui/main/scheduled_saves.h"
#include "gui/widgets/editable_combo.h"
#include "tests/support/filter_test_items.h"
#include "tests/support/main_window_host.h"

#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLineEdit>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string Cap = "head | cap  | 5 | 2 | | | | | | | | | | | | | | | | 1 | 10 |  |";
const std::string Apron = "body | apron  | 0 | | | | | | | | | | | | | | | | | 0 | 0 |  |";
// Importing this block yields exactly the Apron record above; the article is not part of the
// stored name.
const std::string ApronBlock = "Object 'an apron' is an armor, with wear location:  body\n\n";
const std::string SpearBlock = "Object 'a spear' is a weapon, with wear location:  wield\n"
                               "Affects hit roll by 1.\n\n";
// The HR and Other fields are what the bonus column later shows as "HR+3 Immcharm".
const std::string Sword = TestItem("*", "a sword", {{FieldHR, "3"}, {FieldOther, "Immcharm"}});

constexpr int WieldRow = 18;
constexpr int BonusColumn = 2;

// A profile of no class wearing this item in "wield".
std::string Wielding(const std::string& itemName) {
    // Ten fields come first, then 18 empty ones, so the item is in slot 18 counted from 0, which
    // is the row WieldRow names.
    return "Hero|-1|-1|13|13|13|13|13|13|13|" + std::string(18, '|') + itemName +
           std::string(8, '|') + "\r\n";
}

// Two profiles, so that a second one can be shown and one still remains after a delete.
const std::string TwoProfiles =
    "first|0|0|13|13|13|13|13|13|13|\r\nsecond|1|1|13|13|13|13|13|13|13|\r\n";

// Replaces the text of an item cell in its editor and closes the editor with Enter.
void TypeIntoItemCell(MainWindowHost& host, int col, int row, const QString& typed) {
    StringGrid& grid = host.ItemGrid();
    grid.SetCurrentCell(col, row);
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
    QVERIFY(editor);
    // Typing replaces the selection, so the old text needs no separate clearing.
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // Waits for the editor to close, because callers look at the list or poll for a save straight
    // afterwards.
    QTRY_VERIFY(!grid.EditorMode());
}

// A point in time to hand to Poll, which saves the test from really waiting. Any change made
// before the call is at least MaxUnsaved old at that time.
ScheduledSaves::Clock::time_point WhenDue() {
    return ScheduledSaves::Clock::now() + SaveSchedule::MaxUnsaved;
}

enum class ProfileChange { Class, ShownProfile, New, Delete, Rename };

// Makes each change through the view's own handlers or, for the rename, through the keyboard.
void Make(ProfileChange change, CharacterView& view) {
    switch (change) {
    case ProfileChange::Class:
        view.cbClass->setCurrentIndex(4);
        // Called directly, so the change does not depend on which signal setCurrentIndex sends.
        view.cbClassChange();
        break;
    case ProfileChange::ShownProfile:
        // Profiles count from 0, so this shows "second".
        view.LoadProfile(1);
        break;
    case ProfileChange::New:
        view.btnNewCharClick();
        break;
    case ProfileChange::Delete:
        view.btnDelCharClick();
        break;
    case ProfileChange::Rename:
        view.cbProfile->setFocus();
        view.cbProfile->lineEdit()->selectAll();
        QTest::keyClicks(view.cbProfile, "renamed");
        QTest::keyClick(view.cbProfile, Qt::Key_Return);
        break;
    }
}

// The first two change the list while the item view is up and the totals are out of sight. The
// third does so while the character view is showing them.
enum class ListChange { EditBeforeShown, DeleteBeforeShown, FollowWhileShown };

} // namespace

// The enums travel through the test tables as QVariants, which requires these declarations outside
// the unnamed namespace.
Q_DECLARE_METATYPE(ProfileChange)
Q_DECLARE_METATYPE(ListChange)

class DataFileSavesTest : public QObject {
    Q_OBJECT
private slots:
    void readLogIsSavedBeforeAKill();
    void commandThatChangesNothingLeavesTheItemFileAlone();
    void editIsSavedWhenTheScheduleIsDue();
    void profileChangeIsSavedAsTheExitWouldSaveIt_data();
    void profileChangeIsSavedAsTheExitWouldSaveIt();
    void incompletelyReadFilesAreNotWrittenWhileRunning();
    void failedSaveIsToldOnceAndTriedAgain();
    void lostLockSavesBesideTheFiles();
    void totalsFollowTheItemList_data();
    void totalsFollowTheItemList();
};

// The window runs in a child process, which is killed once "Read log" has returned: no exit
// writes anything there. It runs first, before this process has a bus connection that the
// child would share.
void DataFileSavesTest::readLogIsSavedBeforeAKill() {
    TemporaryFolder folder;
    const std::string log = folder.Write("game.log", ApronBlock);
    // The child reports over this pipe. A single byte says that the import has returned and
    // whether the list then held one item.
    int ready[2];
    QVERIFY(pipe(ready) == 0);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        alarm(60); // a child that never reports ends all the same
        close(ready[0]);
        TfrmOrv frmOrv(folder.Path(), "en_US");
        frmOrv.ImportLogFiles({QString::fromStdString(log)});
        const char imported = frmOrv.Items->Count() == 1 ? '1' : '0';
        // After reporting, the child sleeps until it is killed and the window is never destroyed.
        // If the report cannot be written, _exit ends the process without running destructors, so
        // no exit save can happen on that path either.
        if (write(ready[1], &imported, 1) == 1)
            for (;;)
                pause();
        _exit(1);
    }
    // The parent has to give up its own write end, or the read below would wait forever when the
    // child dies without reporting.
    close(ready[1]);
    char imported = 0;
    // Blocks until the byte arrives or the child's end is closed, which keeps the kill from coming
    // before the import is done.
    const bool reported = read(ready[0], &imported, 1) == 1;
    close(ready[0]);
    // SIGKILL cannot be caught, so what is in the file afterwards was written before it.
    kill(child, SIGKILL);
    int status = 0;
    // Collects the child, so that no zombie stays and its way of ending can be read.
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(reported);
    QCOMPARE(imported, '1');
    // Confirms that the child died by this signal and not by its own exit or the alarm.
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QCOMPARE(folder.Read("Orv_Item.txt"), Apron + "\r\n");
    // The next windows take the lookup name once the bus has seen the child's connection close.
    if (QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface())
        QTRY_VERIFY(!bus->isServiceRegistered(OrvDbBusName));
}

// The item file in LF line ends, which every write turns into CR LF.
void DataFileSavesTest::commandThatChangesNothingLeavesTheItemFileAlone() {
    MainWindowHost host;
    host.folder.Write("Orv_Item.txt", Apron + "\n");
    host.Start();
    // The log block and the merged file both describe the apron that is already stored, so neither
    // gives the list anything new.
    host.frmOrv->ImportLogFiles(
        {QString::fromStdString(host.folder.Write("game.log", ApronBlock))});
    host.frmOrv->MergeItemFileList({QString::fromStdString(host.folder.Write("other.txt", Apron))});
    // A new profile changes the characters, which must not cause a write of the item file.
    host.Character().btnNewCharClick();
    QCOMPARE(host.folder.Read("Orv_Item.txt"), Apron + "\n");
    QVERIFY2(host.messages.isEmpty(), qPrintable(host.messages.join(" / ")));
}

void DataFileSavesTest::editIsSavedWhenTheScheduleIsDue() {
    MainWindowHost host;
    host.folder.Write("Orv_Item.txt", Cap + "\r\n");
    host.Start();
    TypeIntoItemCell(host, FieldLv, 1, "7");
    // The edit is in the list at once, with 5 turned into 7; only the file lags behind.
    QCOMPARE(host.frmOrv->Items->At(0),
             "head | cap  | 7 | 2 | | | | | | | | | | | | | | | | 1 | 10 |  |");

    // Two seconds short of due. The margin covers the time that has really passed since the edit,
    // which must stay below it for this check to hold.
    host.frmOrv->scheduledSaves->Poll(WhenDue() - std::chrono::seconds(2));
    QCOMPARE(host.folder.Read("Orv_Item.txt"), Cap + "\r\n");
    // WhenDue is taken anew and thus counts from a moment after the edit, so the save must happen
    // now.
    host.frmOrv->scheduledSaves->Poll(WhenDue());
    QCOMPARE(host.folder.Read("Orv_Item.txt"), host.frmOrv->Items->At(0) + "\r\n");
    QVERIFY(!host.frmOrv->scheduledSaves->Unsaved());
    QVERIFY2(host.messages.isEmpty(), qPrintable(host.messages.join(" / ")));
}

void DataFileSavesTest::profileChangeIsSavedAsTheExitWouldSaveIt_data() {
    QTest::addColumn<ProfileChange>("change");
    QTest::newRow("class") << ProfileChange::Class;
    QTest::newRow("another profile shown") << ProfileChange::ShownProfile;
    QTest::newRow("new") << ProfileChange::New;
    QTest::newRow("delete") << ProfileChange::Delete;
    QTest::newRow("rename") << ProfileChange::Rename;
}

void DataFileSavesTest::profileChangeIsSavedAsTheExitWouldSaveIt() {
    QFETCH(ProfileChange, change);
    MainWindowHost host;
    host.folder.Write("Orv_Char.txt", TwoProfiles);
    host.Start();
    Make(change, host.Character());
    // Read before the exit, so a difference from the starting text proves that the running window
    // has saved.
    const std::string whileRunning = host.folder.Read("Orv_Char.txt");
    QVERIFY(whileRunning != TwoProfiles);
    host.Quit();
    // The exit must write the same bytes, or what a user finds after a crash would differ from
    // what a normal end leaves.
    QCOMPARE(host.folder.Read("Orv_Char.txt"), whileRunning);
    QVERIFY2(host.messages.isEmpty(), qPrintable(host.messages.join(" / ")));
}

// A folder in the place of each data file: it exists, and reading it fails. Only the exit saves
// the run's lists, beside them.
void DataFileSavesTest::incompletelyReadFilesAreNotWrittenWhileRunning() {
    MainWindowHost host;
    // Made before the start, because the failure has to occur while the window reads its files.
    std::filesystem::create_directory(host.folder.File("Orv_Item.txt"));
    std::filesystem::create_directory(host.folder.File("Orv_Char.txt"));
    host.Start();
    // Drops what was told about the failed reading, so the later check covers only the time of
    // running.
    host.messages.clear();
    const std::string log = host.folder.Write("game.log", ApronBlock);
    host.frmOrv->ImportLogFiles({QString::fromStdString(log)});
    host.frmOrv->MergeItemFileList({QString::fromStdString(host.folder.Write("other.txt", Cap))});
    host.Character().btnNewCharClick();
    // Even a poll that is due must write nothing, neither to the files nor beside them.
    host.frmOrv->scheduledSaves->Poll(WhenDue());
    // The apron from the log and the cap from the merged file are both in memory, so there is
    // something to save.
    QCOMPARE(host.frmOrv->Items->Count(), 2);
    QVERIFY(!std::filesystem::exists(host.folder.File("Orv_Item.saved.txt")));
    QVERIFY(!std::filesystem::exists(host.folder.File("Orv_Char.saved.txt")));
    QVERIFY2(host.messages.isEmpty(), qPrintable(host.messages.join(" / ")));
    host.Quit();
    QCOMPARE(host.folder.Read("Orv_Item.saved.txt"), Apron + "\r\n" + Cap + "\r\n");
}

// A folder put where the item file goes makes each save fail until it is gone again. The box
// that tells the first failure stays open for 35 s, past the next try.
void DataFileSavesTest::failedSaveIsToldOnceAndTriedAgain() {
    using std::chrono::seconds;
    MainWindowHost host;
    host.Start();
    ScheduledSaves& saves = *host.frmOrv->scheduledSaves;
    const auto start = ScheduledSaves::Clock::now();
    const auto boxClosed = start + seconds(35);
    // Stands in for a message box that stays open: while the message is being told, the schedule
    // is polled as it would be 35 s after the start. That poll meets the same obstacle and must
    // not tell a second message.
    SetErrorMessageSink([&](const QString& message) {
        host.messages << message;
        saves.Poll(boxClosed);
    });
    const std::string itemFile = host.folder.File("Orv_Item.txt");
    std::filesystem::create_directory(itemFile);
    const std::string log = host.folder.Write("game.log", ApronBlock);
    host.frmOrv->ImportLogFiles({QString::fromStdString(log)});
    // One message, although the try made from inside the sink has failed too.
    QCOMPARE(host.messages.size(), 1);
    QVERIFY2(host.messages[0].startsWith(QString::fromStdString("Cannot create file " + itemFile)),
             qPrintable(host.messages[0]));
    QVERIFY(host.messages[0].endsWith(
        "; the lists are kept, and saving them is tried again within 30 s and at exit."));

    // The obstacle goes first, so at 29 s only the schedule can hold the save back.
    std::filesystem::remove(itemFile);
    saves.Poll(boxClosed + seconds(29));
    QVERIFY(saves.Unsaved());
    // The waiting time runs from the last failed try, the one at 35 s: nothing is saved at 64 s,
    // and at 65 s the save succeeds.
    saves.Poll(boxClosed + seconds(30));
    QVERIFY(!saves.Unsaved());
    QCOMPARE(host.folder.Read("Orv_Item.txt"), Apron + "\r\n");
    // The successful save is not announced, so the count stays at one.
    QCOMPARE(host.messages.size(), 1);
}

// Once the lock file is removed another program may write the item file (here as an orv-cli
// would): the window's saves no longer write over it, but beside it, and it says so once.
void DataFileSavesTest::lostLockSavesBesideTheFiles() {
    MainWindowHost host;
    host.folder.Write("Orv_Item.txt", Cap + "\r\n");
    host.Start();
    std::filesystem::remove(host.folder.File("Orv_db.lock"));
    // Takes the part of the other program. The window read the cap at its start and knows nothing
    // of this sword.
    host.folder.Write("Orv_Item.txt", Sword + "\r\n");
    const std::string log = host.folder.Write("game.log", ApronBlock);
    host.frmOrv->ImportLogFiles({QString::fromStdString(log)});
    host.Character().btnNewCharClick();
    host.Quit();

    QCOMPARE(host.folder.Read("Orv_Item.txt"), Sword + "\r\n");
    // The saved list is the window's own, with the apron ahead of the cap although it was added
    // later. The sword is not merged in.
    QCOMPARE(host.folder.Read("Orv_Item.saved.txt"), Apron + "\r\n" + Cap + "\r\n");
    // There was no character file in the folder to protect, yet the profiles go to the file beside
    // it as well.
    QVERIFY(std::filesystem::exists(host.folder.File("Orv_Char.saved.txt")));
    QVERIFY(!std::filesystem::exists(host.folder.File("Orv_Char.txt")));
    QCOMPARE(host.messages.size(), 2);
    QCOMPARE(host.messages[0],
             QString::fromStdString("The lock file " + host.folder.File("Orv_db.lock") +
                                    " was removed while this program held it, so another program "
                                    "may have written " +
                                    host.folder.File("Orv_Item.txt") +
                                    " meanwhile; this run's list was saved in " +
                                    host.folder.File("Orv_Item.saved.txt") + "."));
}

void DataFileSavesTest::totalsFollowTheItemList_data() {
    QTest::addColumn<ListChange>("change");
    QTest::addColumn<QString>("worn");
    QTest::addColumn<QString>("bonusBefore");
    QTest::addColumn<QString>("bonusAfter");
    QTest::newRow("edit, then the view shown") << ListChange::EditBeforeShown << "a sword"
                                               << "HR+3 Immcharm"
                                               << "HR+7 Immcharm";
    // A worn item that is not in the list shows "?". It appears here once the sword is deleted,
    // and in the next row until the spear arrives.
    QTest::newRow("delete, then the view shown") << ListChange::DeleteBeforeShown << "a sword"
                                                 << "HR+3 Immcharm"
                                                 << "?";
    QTest::newRow("follow while the view is shown") << ListChange::FollowWhileShown << "spear"
                                                    << "?"
                                                    << "HR+4 DR+3";
}

void DataFileSavesTest::totalsFollowTheItemList() {
    QFETCH(ListChange, change);
    QFETCH(QString, worn);
    QFETCH(QString, bonusBefore);
    QFETCH(QString, bonusAfter);
    MainWindowHost host;
    host.folder.Write("Orv_Item.txt", Sword + "\r\n");
    host.folder.Write("Orv_Char.txt", Wielding(worn.toStdString()));
    host.Start();
    TfrmOrv& frmOrv = *host.frmOrv;
    const StringGrid& equip = *host.Character().sgEquip;
    // Checks the starting value first, so the comparison at the end shows a real change.
    QCOMPARE(equip.Cells(BonusColumn, WieldRow), bonusBefore.toStdString());

    switch (change) {
    case ListChange::EditBeforeShown:
        TypeIntoItemCell(host, FieldHR, 1, "7");
        break;
    case ListChange::DeleteBeforeShown:
        host.ItemGrid().SetCurrentCell(FieldName, 1);
        QTest::keyClick(&host.ItemGrid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(frmOrv.Items->Count(), 0);
        break;
    case ListChange::FollowWhileShown: {
        // The log is empty when following starts, so the spear can only come from the text added
        // later.
        const std::string log = host.folder.Write("game.log", "");
        frmOrv.FollowLog(log);
        // The character view is brought up before the item arrives, so the totals have to change
        // in a view already on display.
        frmOrv.btnEquipClick();
        // The temporary stream is closed at the end of this statement, so the block is in the file
        // before the poll reads it.
        std::ofstream(log, std::ios::binary | std::ios::app) << SpearBlock;
        // Polled by hand, which spares the test from waiting for a timer.
        frmOrv.followCommand->Poll();
        QCOMPARE(frmOrv.Items->Count(), 2);
        break;
    }
    }
    // In the first two cases the view is opened only now, after the list has changed. In the third
    // it is already open, and the button is not pressed again.
    if (!host.InCharacterView())
        frmOrv.btnEquipClick();
    QCOMPARE(equip.Cells(BonusColumn, WieldRow), bonusAfter.toStdString());
}

QTEST_MAIN(DataFileSavesTest)
#include "data_file_saves_test.moc"
