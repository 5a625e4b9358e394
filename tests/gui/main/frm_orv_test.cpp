#include "gui/main/error_handler.h"
#include "gui/main/frm_orv.h"
#include "gui/filter/filter_dialog.h"
#include "gui/widgets/string_grid.h"
#include "core/platform/instance_lock.h"
#include "core/store/item_list.h"
#include "core/base/orv_error.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fstream>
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

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool Exists(const std::string& path) {
    return QFileInfo::exists(QString::fromStdString(path));
}

constexpr const char* DefaultProfileLine = "(no name)|-1|-1|13|13|13|13|13|13|13|\r\n";

#ifdef __linux__
// Makes a file impossible to replace, for root too; false where the file system cannot.
bool SetImmutable(const std::string& path, bool immutable) {
    const int descriptor = open(path.c_str(), O_RDONLY);
    if (descriptor < 0)
        return false;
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
    void focusOrderStartsAtGrid();
    void cancelFilterButtonKeepsCurrentItem();
    void unwritableItemFileLeavesCharacterFileAlone();
    void incompletelyReadFilesAreKept();
    void secondInstanceEndsWithoutTouchingFiles();
    void stopRequestCancelsAnOpenDialog();

private:
    std::string Path(const char* name) const { return folder_ + name; }
    QTemporaryDir dir_;
    std::string folder_;
    QStringList messages_;
};

void FrmOrvTest::init() {
    QVERIFY(dir_.isValid());
    folder_ = dir_.path().toStdString() + "/";
    messages_.clear();
    SetErrorMessageSink([this](const QString& message) { messages_ << message; });
}

void FrmOrvTest::cleanup() {
    SetErrorMessageSink({});
    dir_.remove();
    dir_ = QTemporaryDir();
}

void FrmOrvTest::errorMessageText_data() {
    QTest::addColumn<QByteArray>("error");
    QTest::addColumn<QString>("message");
    QTest::newRow("letter") << QByteArray("Cannot create file /a/Orv_Item.txt")
                            << "Cannot create file /a/Orv_Item.txt.";
    QTest::newRow("period") << QByteArray("Done.")
                            << "Done.";
    QTest::newRow("before period") << QByteArray("Stop!")
                                   << "Stop!";
    QTest::newRow("slash") << QByteArray("folder /a/")
                           << "folder /a/.";
    QTest::newRow("empty") << QByteArray("")
                           << "";
    QTest::newRow("path in the system's encoding")
        << QByteArray("Cannot create file /home/j\xc3\xbcrgen/Orv_Item.txt")
        << QString::fromUtf8("Cannot create file /home/j\u00fcrgen/Orv_Item.txt.");
    QTest::newRow("game text") << QByteArray("'\xe9p\xe9" "e' is not a valid integer value")
                               << QString::fromUtf8("'\u00e9p\u00e9e' is not a valid integer value.");
}

void FrmOrvTest::errorMessageText() {
    QFETCH(QByteArray, error);
    QFETCH(QString, message);
    QCOMPARE(ErrorMessageText(error.toStdString()), message);
}

void FrmOrvTest::guardHandsErrorsToTheHandler() {
    RunGuarded([] { throw OrvError("Cannot open file x"); });
    RunGuarded([] { throw std::out_of_range("position 7"); });
    bool ran = false;
    RunGuarded([&] { ran = true; });
    QVERIFY(ran);
    QCOMPARE(messages_, (QStringList{"Cannot open file x.", "position 7."}));
}

void FrmOrvTest::firstStartInEmptyFolder() {
    {
        TfrmOrv frmOrv(folder_, "en_US");
        QVERIFY(frmOrv.Started());
        QCOMPARE(frmOrv.windowTitle(), "Orvane Item Database v3.3");
        QCOMPARE(frmOrv.sgOrv->RowCount(), 2);
        QCOMPARE(frmOrv.sgOrv->ColCount(), 23);
        QCOMPARE(frmOrv.sgOrv->Cells(0, 0), "Type");
        QCOMPARE(frmOrv.sgOrv->Cells(22, 0), "Other");
        for (int c = 0; c < 23; ++c)
            QCOMPARE(frmOrv.sgOrv->Cells(c, 1), "");
        QCOMPARE(frmOrv.lblFilter->text(), "0 items total");
        QVERIFY(frmOrv.btnShowAll->isHidden());
        QVERIFY(frmOrv.pnlEquip->isHidden());
        QCOMPARE(frmOrv.btnImport->text(), "Read log");
        QCOMPARE(frmOrv.btnFilter->text(), "Set Filter");
        QCOMPARE(frmOrv.btnShowAll->text(), "Cancel Filter");
        QCOMPARE(frmOrv.btnEquip->text(), "Character");
        QCOMPARE(frmOrv.dlgOpen->windowTitle(), "Import text Orv log");
        QCOMPARE(frmOrv.dlgOpen->nameFilters(), QStringList{"Text files (*.txt)"});
        QCOMPARE(frmOrv.dlgOpen->defaultSuffix(), "txt");
        QCOMPARE(frmOrv.dlgOpen->fileMode(), QFileDialog::ExistingFiles);
        QCOMPARE(*frmOrv.Profiles, ProfileList{"(no name)|-1|-1|13|13|13|13|13|13|13|"});
        QVERIFY(!Exists(Path("Orv_Item.txt")));
    }
    QCOMPARE(ReadAll(Path("Orv_Item.txt")), "");
    QCOMPARE(ReadAll(Path("Orv_Char.txt")), DefaultProfileLine);
    QVERIFY(messages_.isEmpty());
}

void FrmOrvTest::itemFileOutOfOrderShowsSortedOnce() {
    WriteAll(Path("Orv_Item.txt"), "weapon | sword  | 5\r\narmor | cap  | 1\r\nARMOR | CAP  | 1\n"
                                   "light | torch  |\r\n");
    {
        TfrmOrv frmOrv(folder_, "en_US");
        QCOMPARE(frmOrv.sgOrv->RowCount(), 4);
        QCOMPARE(frmOrv.sgOrv->Cells(1, 1), "cap");
        QCOMPARE(frmOrv.sgOrv->Cells(1, 2), "torch");
        QCOMPARE(frmOrv.sgOrv->Cells(1, 3), "sword");
        QCOMPARE(frmOrv.sgOrv->Cells(2, 3), "5");
        QCOMPARE(frmOrv.lblFilter->text(), "3 items total");
    }
    QCOMPARE(ReadAll(Path("Orv_Item.txt")),
             "armor | cap  | 1\r\nlight | torch  |\r\nweapon | sword  | 5\r\n");
}

void FrmOrvTest::viewSwitch() {
    WriteAll(Path("Orv_Item.txt"), "armor | cap  | 1\r\n");
    TfrmOrv frmOrv(folder_, "en_US");
    frmOrv.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frmOrv));

    QTest::mouseClick(frmOrv.btnEquip, Qt::LeftButton);
    QCOMPARE(frmOrv.btnEquip->text(), "Equipment");
    QVERIFY(frmOrv.sgOrv->isHidden());
    QVERIFY(frmOrv.pnlEquip->isVisible());
    for (QWidget* hidden :
         {static_cast<QWidget*>(frmOrv.btnImport), static_cast<QWidget*>(frmOrv.btnFilter),
          static_cast<QWidget*>(frmOrv.btnShowAll), static_cast<QWidget*>(frmOrv.lblFilter)})
        QVERIFY(hidden->isHidden());

    QTest::mouseClick(frmOrv.btnEquip, Qt::LeftButton);
    QCOMPARE(frmOrv.btnEquip->text(), "Character");
    QVERIFY(frmOrv.pnlEquip->isHidden());
    QVERIFY(frmOrv.sgOrv->isVisible());
    QVERIFY(frmOrv.btnShowAll->isVisible());
    QCOMPARE(frmOrv.lblFilter->text(), "1 items total");
    QCOMPARE(frmOrv.sgOrv->RowCount(), 2);
    QCOMPARE(frmOrv.sgOrv->Cells(1, 1), "cap");
}

// Read log, the label, Set Filter, Cancel Filter and Character stand in a row; a hidden
// control leaves its place empty.
void FrmOrvTest::stripControlsKeepTheirPlaces() {
    TfrmOrv frmOrv(folder_, "en_US");
    frmOrv.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frmOrv));
    QCOMPARE(frmOrv.size(), QSize(800, 520));
    QCOMPARE(frmOrv.font().pixelSize(), 11);
    QCOMPARE(frmOrv.Panel1->height(), 17);
    const QList<QWidget*> row = {frmOrv.btnImport, frmOrv.lblFilter, frmOrv.btnFilter,
                                 frmOrv.btnShowAll, frmOrv.btnEquip};
    const QList<int> widths = {81, 153, 81, 81, 81};
    int left = 0;
    for (int i = 0; i < row.size(); ++i) {
        QCOMPARE(row[i]->geometry(), QRect(left, 0, widths[i], 17));
        QVERIFY(row[i]->font().bold());
        left += widths[i];
    }
    QVERIFY(frmOrv.lblFilter->font().underline());
    QCOMPARE(frmOrv.lblFilter->font().pixelSize(), 12);
    QCOMPARE(frmOrv.lblFilter->alignment(), Qt::AlignCenter);

    const QRect character = frmOrv.btnEquip->geometry();
    QVERIFY(frmOrv.btnShowAll->isHidden());
    QTest::mouseClick(frmOrv.btnEquip, Qt::LeftButton);
    QCOMPARE(frmOrv.btnEquip->geometry(), character);
    QTest::mouseClick(frmOrv.btnEquip, Qt::LeftButton);
    QVERIFY(frmOrv.btnShowAll->isVisible());
    QCOMPARE(frmOrv.btnEquip->geometry(), character);
}

void FrmOrvTest::focusOrderStartsAtGrid() {
    TfrmOrv frmOrv(folder_, "en_US");
    frmOrv.show();
    QApplication::setActiveWindow(&frmOrv);
    QVERIFY(QTest::qWaitForWindowActive(&frmOrv));
    QTRY_VERIFY(frmOrv.sgOrv->hasFocus());
    frmOrv.btnShowAll->show();
    for (QWidget* next :
         {static_cast<QWidget*>(frmOrv.btnImport), static_cast<QWidget*>(frmOrv.btnFilter),
          static_cast<QWidget*>(frmOrv.btnShowAll), static_cast<QWidget*>(frmOrv.btnEquip),
          static_cast<QWidget*>(frmOrv.sgOrv)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), next);
    }
}

void FrmOrvTest::cancelFilterButtonKeepsCurrentItem() {
    WriteAll(Path("Orv_Item.txt"), "armor | boots  |\r\narmor | cap  |\r\nlight | torch  |\r\n");
    TfrmOrv frmOrv(folder_, "en_US");
    frmOrv.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frmOrv));
    frmOrv.GridRows().SetRowCount(2);
    frmOrv.FillGridRow(1, "light | torch  |");
    frmOrv.ShowCount(1, ItemsFilteredText);
    frmOrv.btnShowAll->show();
    frmOrv.SlotPickPending = true;
    QTest::mouseClick(frmOrv.btnShowAll, Qt::LeftButton);
    QCOMPARE(frmOrv.sgOrv->RowCount(), 4);
    QCOMPARE(frmOrv.sgOrv->Row(), 3);
    QCOMPARE(frmOrv.lblFilter->text(), "3 items total");
    QVERIFY(frmOrv.btnShowAll->isHidden());
    QVERIFY(!frmOrv.SlotPickPending);
}

void FrmOrvTest::unwritableItemFileLeavesCharacterFileAlone() {
    const std::string oldProfile = "old|0|0|1|1|1|1|1|1|1|\r\n";
    WriteAll(Path("Orv_Item.txt"), "armor | cap  | 1\r\n");
    WriteAll(Path("Orv_Char.txt"), oldProfile);
    {
        TfrmOrv frmOrv(folder_, "en_US");
        QCOMPARE(frmOrv.sgOrv->Cells(1, 1), "cap");
        frmOrv.Profiles->push_back("new|1|1|2|2|2|2|2|2|2|");
        frmOrv.ShownProfile = 1;
#ifdef __linux__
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
    QStringList files = QDir(dir_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    files.sort();
    QCOMPARE(files, (QStringList{"Orv_Char.txt", "Orv_Item.txt", "Orv_db.lock"}));
}

void FrmOrvTest::incompletelyReadFilesAreKept() {
    // A folder in the place of each data file: it exists, and reading it fails.
    QVERIFY(QDir(dir_.path()).mkdir("Orv_Item.txt"));
    QVERIFY(QDir(dir_.path()).mkdir("Orv_Char.txt"));
    WriteAll(Path("Orv_Item.saved.txt"), "kept\r\n");
    {
        TfrmOrv frmOrv(folder_, "en_US");
        QCOMPARE(frmOrv.lblFilter->text(), "0 items total");
        frmOrv.Items->Add("armor | cap  | 1");
    }
    QCOMPARE(ReadAll(Path("Orv_Item.saved.txt")), "kept\r\n");
    QCOMPARE(ReadAll(Path("Orv_Item.saved-2.txt")), "armor | cap  | 1\r\n");
    QCOMPARE(ReadAll(Path("Orv_Char.saved.txt")), DefaultProfileLine);
    QVERIFY(QFileInfo(dir_.filePath("Orv_Item.txt")).isDir());
    QVERIFY(QFileInfo(dir_.filePath("Orv_Char.txt")).isDir());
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
    const auto firstInstance = InstanceLock::TryAcquire(folder_);
    QVERIFY(firstInstance);
    {
        TfrmOrv frmOrv(folder_, "en_US");
        QVERIFY(!frmOrv.Started());
        QVERIFY(!frmOrv.Items);
    }
    QCOMPARE(messages_, QStringList{QString::fromStdString(
                            "Orv_db is already running on the data folder " + folder_ +
                            "; this copy ends without touching it.")});
    QVERIFY(!Exists(Path("Orv_Item.txt")));
    QCOMPARE(ReadAll(Path("Orv_Char.txt")), "first|0|0|1|1|1|1|1|1|1|\r\n");
}

void FrmOrvTest::stopRequestCancelsAnOpenDialog() {
    TfrmOrv frmOrv(folder_, "en_US");
    frmOrv.show();
    bool dialogWasOpen = false;
    QTimer::singleShot(0, [&] {
        dialogWasOpen = QApplication::activeModalWidget() == frmOrv.frmFilter;
        frmOrv.CloseOnStopRequest();
    });
    frmOrv.btnFilter->click();
    QVERIFY(dialogWasOpen);
    QVERIFY(!frmOrv.frmFilter->isVisible());
    QVERIFY(!frmOrv.isVisible());
}

QTEST_MAIN(FrmOrvTest)
#include "frm_orv_test.moc"
