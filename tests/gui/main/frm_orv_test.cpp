/*
 * Runs the main window against a fresh data folder for each test and checks what it shows, what it
 * reports and what it leaves on disk. Data files are put in place before the window is built,
 * since its constructor loads them, and are compared after the enclosing block ends, since its
 * destructor saves them. Error messages go to a sink that collects them for comparison. Where a
 * call blocks in a modal dialog, a zero timer queued beforehand acts from inside the dialog's
 * event loop. The Linux-only parts make a file or folder unwritable for a while and then undo it.
 */
#include "core/base/orv_error.h"
#include "core/platform/instance_lock.h"
#include "core/store/item_list.h"
#include "gui/character/character_view.h"
#include "gui/filter/filter_dialog.h"
#include "gui/main/frm_orv.h"
#include "gui/main/log_open_dialog.h"
#include "gui/widgets/error_handler.h"
#include "gui/widgets/string_grid.h"
#include "tests/support/temporary_folder.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A file that cannot be opened reads as "" too, so absence is checked with Exists. Binary mode
// keeps \r\n as stored, which the comparisons of line ends rely on.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteAll(const std::string& path, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so a window built on the next
    // line finds the whole text.
    std::ofstream(path, std::ios::binary) << text;
}

// True for a folder of that name as well, not just for a regular file.
bool Exists(const std::string& path) {
    return QFileInfo::exists(QString::fromStdString(path));
}

// What the character file holds after a run that began without profiles. The Profiles list keeps
// the same text without the line end.
constexpr const char* DefaultProfileLine = "(no name)|-1|-1|13|13|13|13|13|13|13|\r\n";

#ifdef __linux__
// Makes a file impossible to replace, for root too; false where the file system cannot.
bool SetImmutable(const std::string& path, bool immutable) {
    const int descriptor = open(path.c_str(), O_RDONLY);
    if (descriptor < 0)
        return false;
    // The present flags are read first so that only the immutable bit changes. If reading them
    // fails, done is false and the && below skips the write, so a made-up set of flags is not
    // stored.
    int flags = 0;
    bool done = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    close(descriptor);
    return done;
}
#endif

} // namespace

class FrmOrvTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void errorMessageText_data();
    void errorMessageText();
    void guardHandsErrorsToTheHandler();
    void firstStartInEmptyFolder();
    void itemFileOutOfOrderShowsSortedOnce();
    void viewSwitch();
    void stripControlsKeepTheirPlaces();
    void windowNeverHidesStripControls();
    void focusOrderStartsAtGrid();
    void unwritableItemFileLeavesCharacterFileAlone();
    void incompletelyReadFilesAreKept();
    void secondInstanceEndsWithoutTouchingFiles();
    void readOnlyFolderIsToldAtStart_data();
    void readOnlyFolderIsToldAtStart();
    void stopRequestCancelsAnOpenDialog();

private:
    // The name is appended directly, so folder_ must already end in a separator.
    std::string Path(const char* name) const { return folder_ + name; }
    // Optional, so that init can build a new folder for each test and cleanup can drop it at a set
    // moment.
    std::optional<TemporaryFolder> temporary_;
    std::string folder_;
    QStringList messages_;
};

void FrmOrvTest::init() {
    temporary_.emplace();
    folder_ = temporary_->Path();
    messages_.clear();
    SetErrorMessageSink([this](const QString& message) { messages_ << message; });
}

// The sink's lambda refers to this object, so it is removed as soon as a test is over.
void FrmOrvTest::cleanup() {
    SetErrorMessageSink({});
    temporary_.reset();
}

// Each row pairs a raw error text with the sentence shown. A period is added after a letter or a
// slash, but not after a period or an exclamation mark, and an empty text stays empty.
void FrmOrvTest::errorMessageText_data() {
    QTest::addColumn<QByteArray>("error");
    QTest::addColumn<QString>("message");
    QTest::newRow("letter") << QByteArray("Cannot create file /a/Orv_Item.txt")
                            << "Cannot create file /a/Orv_Item.txt.";
    QTest::newRow("period") << QByteArray("Done.") << "Done.";
    QTest::newRow("before period") << QByteArray("Stop!") << "Stop!";
    QTest::newRow("slash") << QByteArray("folder /a/") << "folder /a/.";
    QTest::newRow("empty") << QByteArray("") << "";
    // The bytes c3 bc are UTF-8 for a single character, so they must come out as one u-umlaut and
    // not as two signs.
    QTest::newRow("path in the system's encoding")
        << QByteArray("Cannot create file /home/j\xc3\xbcrgen/Orv_Item.txt")
        << QString::fromUtf8("Cannot create file /home/j\u00fcrgen/Orv_Item.txt.");
    // A lone e9 byte is not valid UTF-8, so this text has to be read byte by byte, e9 giving
    // e-acute. The literal is split because a hex escape takes in as many hex digits as follow,
    // and the next letter, e, is one.
    QTest::newRow("game text") << QByteArray("'\xe9p\xe9"
                                             "e' is not a valid integer value")
                               << QString::fromUtf8(
                                      "'\u00e9p\u00e9e' is not a valid integer value.");
}

void FrmOrvTest::errorMessageText() {
    QFETCH(QByteArray, error);
    QFETCH(QString, message);
    QCOMPARE(ErrorMessageText(error.toStdString()), message);
}

void FrmOrvTest::guardHandsErrorsToTheHandler() {
    RunGuarded([] { throw OrvError("Cannot open file x"); });
    // A standard exception, not an OrvError, must reach the handler in the same way. Neither
    // exception leaves RunGuarded, or the test would end here.
    RunGuarded([] { throw std::out_of_range("position 7"); });
    bool ran = false;
    RunGuarded([&] { ran = true; });
    QVERIFY(ran);
    QCOMPARE(messages_, (QStringList{"Cannot open file x.", "position 7."}));
}

void FrmOrvTest::firstStartInEmptyFolder() {
    {
        // The inner block ends the window's life before the files are read, because the item file
        // is written on destruction.
        TfrmOrv frmOrv(folder_, "en_US");
        QVERIFY(frmOrv.Started());
        QCOMPARE(frmOrv.windowTitle(), "Orvane Item Database v3.3");
        // An empty list still has two rows: the titles and one blank row, whose 23 cells are
        // checked below.
        QCOMPARE(frmOrv.itemView->sgOrv->RowCount(), 2);
        QCOMPARE(frmOrv.itemView->sgOrv->ColCount(), 23);
        QCOMPARE(frmOrv.itemView->sgOrv->Cells(0, 0), "Type");
        QCOMPARE(frmOrv.itemView->sgOrv->Cells(22, 0), "Other");
        for (int c = 0; c < 23; ++c)
            QCOMPARE(frmOrv.itemView->sgOrv->Cells(c, 1), "");
        QCOMPARE(frmOrv.itemView->lblFilter->text(), "0 items total");
        QVERIFY(frmOrv.itemView->btnShowAll->isHidden());
        QVERIFY(frmOrv.pnlEquip->isHidden());
        QCOMPARE(frmOrv.itemView->btnImport->text(), "Read log");
        QCOMPARE(frmOrv.itemView->btnFilter->text(), "Set Filter");
        QCOMPARE(frmOrv.itemView->btnShowAll->text(), "Cancel Filter");
        QCOMPARE(frmOrv.btnEquip->text(), "Character");
        QCOMPARE(frmOrv.dlgOpen->windowTitle(), "Import text Orv log");
        QCOMPARE(frmOrv.dlgOpen->nameFilters(),
                 (QStringList{"Text files (*.txt)", "All files (*)"}));
        QCOMPARE(frmOrv.dlgOpen->directory(), QDir::home());
        QCOMPARE(frmOrv.dlgOpen->defaultSuffix(), "txt");
        QCOMPARE(frmOrv.dlgOpen->fileMode(), QFileDialog::ExistingFiles);
        QCOMPARE(*frmOrv.Profiles, ProfileList{"(no name)|-1|-1|13|13|13|13|13|13|13|"});
        // Nothing has been written for the items while the window is open; the empty file appears
        // at exit.
        QVERIFY(!Exists(Path("Orv_Item.txt")));
    }
    QCOMPARE(ReadAll(Path("Orv_Item.txt")), "");
    QCOMPARE(ReadAll(Path("Orv_Char.txt")), DefaultProfileLine);
    QVERIFY(messages_.isEmpty());
}

void FrmOrvTest::itemFileOutOfOrderShowsSortedOnce() {
    // The second and third lines differ only in case and count as one record, so four lines give
    // three. The third also ends in a bare \n, which is accepted on reading.
    WriteAll(Path("Orv_Item.txt"), "weapon | sword  | 5\r\narmor | cap  | 1\r\nARMOR | CAP  | 1\n"
                                   "light | torch  |\r\n");
    {
        TfrmOrv frmOrv(folder_, "en_US");
        QCOMPARE(frmOrv.itemView->sgOrv->RowCount(), 4);
        // Rows follow the type, armor, light, weapon, and not the order in the file. The first
        // spelling, "cap", is the one that stays.
        QCOMPARE(frmOrv.itemView->sgOrv->Cells(1, 1), "cap");
        QCOMPARE(frmOrv.itemView->sgOrv->Cells(1, 2), "torch");
        QCOMPARE(frmOrv.itemView->sgOrv->Cells(1, 3), "sword");
        QCOMPARE(frmOrv.itemView->sgOrv->Cells(2, 3), "5");
        QCOMPARE(frmOrv.itemView->lblFilter->text(), "3 items total");
    }
    // The exit writes the sorted list back, without the duplicate and with \r\n after each record.
    QCOMPARE(ReadAll(Path("Orv_Item.txt")),
             "armor | cap  | 1\r\nlight | torch  |\r\nweapon | sword  | 5\r\n");
}

void FrmOrvTest::viewSwitch() {
    WriteAll(Path("Orv_Item.txt"), "armor | cap  | 1\r\n");
    TfrmOrv frmOrv(folder_, "en_US");
    frmOrv.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frmOrv));

    // The button names the view it leads to, so it reads "Items" while the character view is open
    // and "Character" while the grid is.
    QTest::mouseClick(frmOrv.btnEquip, Qt::LeftButton);
    QCOMPARE(frmOrv.btnEquip->text(), "Items");
    QVERIFY(frmOrv.itemView->sgOrv->isHidden());
    QVERIFY(frmOrv.pnlEquip->isVisible());
    // The casts give the braced list one element type, which the differing widget classes would
    // not yield by themselves.
    for (QWidget* hidden : {static_cast<QWidget*>(frmOrv.itemView->btnImport),
                            static_cast<QWidget*>(frmOrv.itemView->btnFollow),
                            static_cast<QWidget*>(frmOrv.itemView->btnMerge),
                            static_cast<QWidget*>(frmOrv.itemView->btnExport),
                            static_cast<QWidget*>(frmOrv.itemView->btnFilter),
                            static_cast<QWidget*>(frmOrv.itemView->btnShowAll),
                            static_cast<QWidget*>(frmOrv.itemView->lblFilter)})
        QVERIFY(hidden->isHidden());

    QTest::mouseClick(frmOrv.btnEquip, Qt::LeftButton);
    QCOMPARE(frmOrv.btnEquip->text(), "Character");
    QVERIFY(frmOrv.pnlEquip->isHidden());
    QVERIFY(frmOrv.itemView->sgOrv->isVisible());
    QVERIFY(frmOrv.itemView->btnShowAll->isHidden()); // no filter is set
    QCOMPARE(frmOrv.itemView->lblFilter->text(), "1 items total");
    QCOMPARE(frmOrv.itemView->sgOrv->RowCount(), 2);
    QCOMPARE(frmOrv.itemView->sgOrv->Cells(1, 1), "cap");
}

// Read log, Follow log, Merge item file, Export, the label, Set Filter, Cancel Filter and
// Character stand in a row; a hidden control leaves its place empty. Undo and Redo follow them,
// and the search field, on a second row where the window is too narrow for one.
void FrmOrvTest::stripControlsKeepTheirPlaces() {
    TfrmOrv frmOrv(folder_, "en_US");
    frmOrv.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frmOrv));
    QCOMPARE(frmOrv.size(), QSize(800, 520));
    QCOMPARE(frmOrv.font().pixelSize(), 11);
    QCOMPARE(frmOrv.Panel1->height(), 34);
    // The eight controls listed below take 739 pixels, and Redo starts at 769 with a width of 30,
    // so the first row ends at 799 of 800. The search field, 153 wide, no longer fits and starts
    // the second row at y 17.
    QCOMPARE(frmOrv.btnRedo->geometry(), QRect(769, 0, 30, 17));
    QCOMPARE(frmOrv.itemView->edtSearch->geometry(), QRect(0, 17, 153, 17));
    const QList<QWidget*> row = {frmOrv.itemView->btnImport,  frmOrv.itemView->btnFollow,
                                 frmOrv.itemView->btnMerge,   frmOrv.itemView->btnExport,
                                 frmOrv.itemView->lblFilter,  frmOrv.itemView->btnFilter,
                                 frmOrv.itemView->btnShowAll, frmOrv.btnEquip};
    const QList<int> widths = {81, 81, 100, 81, 153, 81, 81, 81};
    // Each control must start where the one before it ends: 0, 81, 162, 262, 343, 496, 577 and
    // 658. Cancel Filter is hidden but still holds 577 to 658, which keeps Character from moving
    // left.
    int left = 0;
    for (int i = 0; i < row.size(); ++i) {
        QCOMPARE(row[i]->geometry(), QRect(left, 0, widths[i], 17));
        QVERIFY(row[i]->font().bold());
        left += widths[i];
    }
    QVERIFY(frmOrv.itemView->lblFilter->font().underline());
    QCOMPARE(frmOrv.itemView->lblFilter->font().pixelSize(), 12);
    QCOMPARE(frmOrv.itemView->lblFilter->alignment(), Qt::AlignCenter);

    const QRect character = frmOrv.btnEquip->geometry();
    QVERIFY(frmOrv.itemView->btnShowAll->isHidden());
    QTest::mouseClick(frmOrv.btnEquip, Qt::LeftButton);
    QCOMPARE(frmOrv.btnEquip->geometry(), character);
    QTest::mouseClick(frmOrv.btnEquip, Qt::LeftButton);
    QVERIFY(frmOrv.itemView->btnShowAll->isHidden());
    QCOMPARE(frmOrv.btnEquip->geometry(), character);
}

void FrmOrvTest::windowNeverHidesStripControls() {
    TfrmOrv frmOrv(folder_, "en_US");
    frmOrv.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frmOrv));
    // Without a filter this button stays hidden, so it is shown by hand to have its place checked
    // too.
    frmOrv.itemView->btnShowAll->show();
    // At 400 pixels the 739 of the first eight controls cannot stand in one row. The window system
    // may apply the new size later, so the height is polled before places are measured.
    frmOrv.resize(400, 250);
    QTRY_COMPARE(frmOrv.height(), 250);
    for (QWidget* control : {static_cast<QWidget*>(frmOrv.itemView->btnImport),
                             static_cast<QWidget*>(frmOrv.itemView->lblFilter),
                             static_cast<QWidget*>(frmOrv.itemView->btnFilter),
                             static_cast<QWidget*>(frmOrv.itemView->btnShowAll),
                             static_cast<QWidget*>(frmOrv.btnEquip)}) {
        // A control's own position is relative to its parent, so it is mapped to the window before
        // the two rectangles are compared.
        const QRect place(control->mapTo(&frmOrv, QPoint(0, 0)), control->size());
        QVERIFY(frmOrv.rect().contains(place));
    }
    QVERIFY(frmOrv.itemView->sgOrv->height() > 0);
}

void FrmOrvTest::focusOrderStartsAtGrid() {
    TfrmOrv frmOrv(folder_, "en_US");
    frmOrv.show();
    // Keyboard focus belongs to the active window only, so the window is activated and waited for
    // before the grid is expected to have it.
    QApplication::setActiveWindow(&frmOrv);
    QVERIFY(QTest::qWaitForWindowActive(&frmOrv));
    QTRY_VERIFY(frmOrv.itemView->sgOrv->hasFocus());
    // Tab passes over hidden widgets, so Cancel Filter has to be visible to take its turn.
    frmOrv.itemView->btnShowAll->show();
    for (QWidget* next :
         {static_cast<QWidget*>(frmOrv.itemView->btnImport),
          static_cast<QWidget*>(frmOrv.itemView->btnFollow),
          static_cast<QWidget*>(frmOrv.itemView->btnMerge),
          static_cast<QWidget*>(frmOrv.itemView->btnExport),
          static_cast<QWidget*>(frmOrv.itemView->btnFilter),
          static_cast<QWidget*>(frmOrv.itemView->btnShowAll),
          static_cast<QWidget*>(frmOrv.btnEquip),
          static_cast<QWidget*>(frmOrv.itemView->edtSearch), // Undo and Redo: nothing to undo
          static_cast<QWidget*>(frmOrv.itemView->sgOrv)}) {
        // The key goes to whichever widget has the focus now, so each step depends on the one
        // before. The last step returns to the grid and closes the circle.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), next);
    }
}

// At exit the items are saved before the profiles, and a failure there must stop the second save.
// Both files then still hold the same earlier state instead of one old and one new.
void FrmOrvTest::unwritableItemFileLeavesCharacterFileAlone() {
    const std::string oldProfile = "old|0|0|1|1|1|1|1|1|1|\r\n";
    WriteAll(Path("Orv_Item.txt"), "armor | cap  | 1\r\n");
    WriteAll(Path("Orv_Char.txt"), oldProfile);
    {
        TfrmOrv frmOrv(folder_, "en_US");
        QCOMPARE(frmOrv.itemView->sgOrv->Cells(1, 1), "cap");
        // The new profile is saved at once; the old file back in its place leaves the exit a
        // change to write.
        frmOrv.characterView->btnNewCharClick();
        WriteAll(Path("Orv_Char.txt"), oldProfile);
#ifdef __linux__
        // The block must fail the save in the window's destructor, so it comes last in the scope.
        // The immutable flag also binds root; where it cannot be set, a folder without write
        // permission does the job, except for root, whom permission bits do not stop.
        if (!SetImmutable(Path("Orv_Item.txt"), true)) {
            if (geteuid() == 0)
                QSKIP("this file system cannot make a file unwritable for root");
            chmod(folder_.c_str(), 0555);
        }
#else
        QSKIP("needs a way to make the item file unwritable");
#endif
    }
#ifdef __linux__
    // Both ways of blocking are undone, whichever was used. Clearing a flag that was not set
    // changes nothing, and the result is not needed.
    SetImmutable(Path("Orv_Item.txt"), false);
    chmod(folder_.c_str(), 0755);
#endif
    // The reason follows the path: the file is immutable, or else the folder read-only.
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_[0].startsWith(
        QString::fromStdString("Cannot create file " + Path("Orv_Item.txt") + ": ")));
    QVERIFY(messages_[0].endsWith("."));
    QCOMPARE(ReadAll(Path("Orv_Item.txt")), "armor | cap  | 1\r\n");
    QCOMPARE(ReadAll(Path("Orv_Char.txt")), oldProfile);
    // The listing shows that the failed save left no half-written extra file beside the two.
    QStringList files =
        QDir(QString::fromStdString(folder_)).entryList(QDir::Files | QDir::NoDotAndDotDot);
    files.removeAll("Orv_db.lock"); // a read-only folder keeps it
    files.sort();
    QCOMPARE(files, (QStringList{"Orv_Char.txt", "Orv_Item.txt"}));
}

void FrmOrvTest::incompletelyReadFilesAreKept() {
    // A folder in the place of each data file: it exists, and reading it fails.
    QVERIFY(QDir(QString::fromStdString(folder_)).mkdir("Orv_Item.txt"));
    QVERIFY(QDir(QString::fromStdString(folder_)).mkdir("Orv_Char.txt"));
    // The first name for a rescued list is already taken, so the exit has to move on to
    // Orv_Item.saved-2.txt and leave this text alone.
    WriteAll(Path("Orv_Item.saved.txt"), "kept\r\n");
    {
        TfrmOrv frmOrv(folder_, "en_US");
        QCOMPARE(frmOrv.itemView->lblFilter->text(), "0 items total");
        const QString atStart = "; what could be read is shown, and the exit saves this run's "
                                "list beside the file.";
        QCOMPARE(messages_,
                 (QStringList{QString::fromStdString("Cannot read file " + Path("Orv_Item.txt") +
                                                     ": it is not a regular file") +
                                  atStart,
                              QString::fromStdString("Cannot read file " + Path("Orv_Char.txt") +
                                                     ": it is not a regular file") +
                                  atStart}));
        // Drops the two start-up messages, so that the two from the exit are counted from index 0.
        messages_.clear();
        // Gives this run a list of its own, so the rescued file can be told from an empty one.
        frmOrv.Items->Add("armor | cap  | 1");
    }
    QCOMPARE(ReadAll(Path("Orv_Item.saved.txt")), "kept\r\n");
    QCOMPARE(ReadAll(Path("Orv_Item.saved-2.txt")), "armor | cap  | 1\r\n");
    // No earlier rescue file exists for the profiles, so theirs gets the plain name without a
    // number.
    QCOMPARE(ReadAll(Path("Orv_Char.saved.txt")), DefaultProfileLine);
    QVERIFY(QFileInfo(QString::fromStdString(Path("Orv_Item.txt"))).isDir());
    QVERIFY(QFileInfo(QString::fromStdString(Path("Orv_Char.txt"))).isDir());
    QCOMPARE(messages_.size(), 2);
    QCOMPARE(messages_[0],
             QString::fromStdString(Path("Orv_Item.txt") +
                                    " could not be read completely at start-up and was left as "
                                    "it was; this run's list was saved in " +
                                    Path("Orv_Item.saved-2.txt") + "."));
    QVERIFY(messages_[1].endsWith(QString::fromStdString(Path("Orv_Char.saved.txt") + ".")));
}

void FrmOrvTest::secondInstanceEndsWithoutTouchingFiles() {
    WriteAll(Path("Orv_Char.txt"), "first|0|0|1|1|1|1|1|1|1|\r\n");
    for (const char* holder : {"Orv_db", "orv-cli"}) {
        // Declared before the window, so it is released after it and the window meets a held lock
        // throughout its life. The release at the end of each pass frees the folder for the next
        // holder.
        const auto firstInstance = InstanceLock::TryAcquire(folder_, holder);
        QVERIFY(firstInstance);
        TfrmOrv frmOrv(folder_, "en_US");
        QVERIFY(!frmOrv.Started());
        // Items stays null in a window that has not started, so callers must check Started before
        // using it.
        QVERIFY(!frmOrv.Items);
    }
    // The lock is held by this very process, hence its own id in both texts. The holder's name
    // decides the wording: another Orv_db is running, while orv-cli will finish and the user can
    // try again.
    QCOMPARE(messages_,
             (QStringList{QString::fromStdString("Orv_db (process " + std::to_string(getpid()) +
                                                 ") is already running on the data folder " +
                                                 folder_ + "; this copy ends without touching it."),
                          QString::fromStdString(
                              "orv-cli (process " + std::to_string(getpid()) +
                              ") is writing into the data folder " + folder_ +
                              "; this copy ends without touching it, start it again when orv-cli "
                              "has finished.")}));
    QVERIFY(!Exists(Path("Orv_Item.txt")));
    QCOMPARE(ReadAll(Path("Orv_Char.txt")), "first|0|0|1|1|1|1|1|1|1|\r\n");
}

void FrmOrvTest::readOnlyFolderIsToldAtStart_data() {
    QTest::addColumn<QString>("answer");
    // With true, an empty lock file already lies in the folder. It must neither suppress the
    // question nor be removed at exit.
    QTest::addColumn<bool>("lockFileFromEarlierRun");
    QTest::newRow("work read-only") << "Work read-only" << false;
    QTest::newRow("quit") << "Quit" << false;
    QTest::newRow("lock file from an earlier run") << "Work read-only" << true;
}

// The user is told before any work is done, and the choice to go on read-only stands at exit:
// nothing is written and no write failure is shown.
void FrmOrvTest::readOnlyFolderIsToldAtStart() {
#ifdef __linux__
    if (geteuid() == 0)
        QSKIP("root can write into a read-only folder");
    QFETCH(QString, answer);
    QFETCH(bool, lockFileFromEarlierRun);
    const std::string items = "armor | cap  | 1\r\n";
    const std::string profiles = "old|0|0|1|1|1|1|1|1|1|\r\n";
    WriteAll(Path("Orv_Item.txt"), items);
    WriteAll(Path("Orv_Char.txt"), profiles);
    if (lockFileFromEarlierRun)
        WriteAll(Path("Orv_db.lock"), "");
    // Done after the files are written, since nothing can be created in the folder from here on.
    QVERIFY(chmod(folder_.c_str(), 0555) == 0);

    QString boxText;
    QStringList buttons;
    // The box opens inside the constructor, so the answer has to be queued before the window is
    // built. The guard leaves the texts empty if no message box is up, and the comparisons below
    // then fail.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        boxText = box->text();
        for (QAbstractButton* button : box->buttons()) {
            buttons << button->text();
            // The click ends the box's event loop only after this handler returns, so the loop can
            // go on and collect the remaining button texts.
            if (button->text() == answer)
                button->click();
        }
    });
    bool started = false;
    {
        TfrmOrv frmOrv(folder_, "en_US");
        started = frmOrv.Started();
        if (started) {
            QVERIFY(frmOrv.ReadOnly());
            QCOMPARE(frmOrv.itemView->sgOrv->Cells(1, 1), "cap");
            // The log needs a folder of its own, because the data folder takes no new files.
            const TemporaryFolder logFolder;
            frmOrv.ImportLogFiles({QString::fromStdString(logFolder.Write(
                "game.log", "Object 'a torch' is a light, with wear location:  light\n\n"))});
            // The imported torch joins the cap in memory, so work goes on as usual; the files are
            // compared below to show that none of it is saved.
            QCOMPARE(frmOrv.Items->Count(), 2);
            frmOrv.characterView->btnNewCharClick();
            QVERIFY(messages_.isEmpty());
            QCOMPARE(ReadAll(Path("Orv_Item.txt")), items);
            QCOMPARE(ReadAll(Path("Orv_Char.txt")), profiles);
        } else {
            QVERIFY(!frmOrv.Items);
        }
    }
    // Write permission is needed again to remove the folder's entries later.
    chmod(folder_.c_str(), 0755);
    QCOMPARE(boxText,
             QString::fromStdString("The data folder " + folder_ +
                                    " cannot be written to: " + std::strerror(EACCES) + "."));
    QCOMPARE(buttons, (QStringList{"Work read-only", "Quit"}));
    // Quit must leave the window unstarted; the other answer starts it in read-only mode.
    QCOMPARE(started, answer == "Work read-only");
    QVERIFY(messages_.isEmpty());
    QCOMPARE(ReadAll(Path("Orv_Item.txt")), items);
    QCOMPARE(ReadAll(Path("Orv_Char.txt")), profiles);
    QCOMPARE(Exists(Path("Orv_db.lock")), lockFileFromEarlierRun);
#else
    QSKIP("needs a folder that can be made read-only");
#endif
}

void FrmOrvTest::stopRequestCancelsAnOpenDialog() {
    TfrmOrv frmOrv(folder_, "en_US");
    frmOrv.show();
    bool dialogWasOpen = false;
    // The click below stays in the dialog until something closes it, so the stop request has to
    // come from a timer that runs in the dialog's own loop. It must end both the dialog and the
    // main window, and only then does click return.
    QTimer::singleShot(0, [&] {
        dialogWasOpen = QApplication::activeModalWidget() == frmOrv.frmFilter;
        frmOrv.CloseOnStopRequest();
    });
    frmOrv.itemView->btnFilter->click();
    QVERIFY(dialogWasOpen);
    QVERIFY(!frmOrv.frmFilter->isVisible());
    QVERIFY(!frmOrv.isVisible());
}

// Supplies main with the application object that widgets need. The .moc include follows because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(FrmOrvTest)
#include "frm_orv_test.moc"
