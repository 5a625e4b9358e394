// "Read log" in the main window.

#include "core/store/item_list.h"
#include "gui/main/frm_orv.h"
#include "gui/main/log_open_dialog.h"
#include "gui/widgets/error_handler.h"
#include "gui/widgets/string_grid.h"
#include "tests/support/temporary_folder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace {

const char* const HatAndGreavesLog =
    "Object 'a hat' is an armor, with wear location:  head\n\n"
    "Object 'iron greaves' is an armor, with wear location:  legs\nArmor class is 9.\n\n";
// The cape is told twice, the second time with a lower level, which it keeps.
const char* const CapeLog = "<100hp 50m>Object 'a cape' is an armor, with wear location:  about\n"
                            "Its weight is 3, value is 40, and level is 7.\n\n"
                            "Object 'a cape' is an armor, with wear location:  about\n"
                            "Its weight is 3, value is 40, and level is 5.\n\n";

// After a dialog the window becomes active again only later, so the tests check the widget
// that then has the focus: the window's focus widget.

// Answers the open dialog once it runs: types the quoted file names and accepts, or cancels
// when there are none. A name the dialog refuses brings up its message box: the box and then
// the dialog are cancelled, so that the test goes on with nothing chosen.
void AnswerOpenDialog(QFileDialog* dialog, const QString& typedNames) {
    QTimer::singleShot(0, dialog, [dialog, typedNames] {
        if (typedNames.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(typedNames);
        QTimer::singleShot(0, dialog, [dialog] {
            if (auto* refusal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                refusal->reject();
                QTimer::singleShot(0, dialog, &QDialog::reject);
            }
        });
        static_cast<QDialog*>(dialog)->accept(); // the file dialog's own check runs too
    });
}

} // namespace

class ImportCommandTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readLogWithTwoFiles();
    void cancelledDialogChangesNothing();
    void typedPathAndReturnLeaveNoPopupBehind();
    void dialogStartsAtHomeThenInTheFolderOfTheLastLogs();
    void typedNameTakesTxtOnlyAmongTextFiles_data();
    void typedNameTakesTxtOnlyAmongTextFiles();
    void dialogKeepsNoSettings();
    void missingFileEndsTheImport();
    void fileThatIsNoTextIsRefused();

private:
    void ShowActive(TfrmOrv& frmOrv);
    std::unique_ptr<TemporaryFolder> folder_;
    QStringList messages_;
};

void ImportCommandTest::init() {
    folder_ = std::make_unique<TemporaryFolder>();
    folder_->Write("Orv_Item.txt", "light | torch  |\r\n");
    messages_.clear();
    SetErrorMessageSink([this](const QString& message) { messages_ << message; });
}

void ImportCommandTest::cleanup() {
    SetErrorMessageSink({});
    folder_.reset();
}

void ImportCommandTest::ShowActive(TfrmOrv& frmOrv) {
    frmOrv.show();
    QApplication::setActiveWindow(&frmOrv);
    QVERIFY(QTest::qWaitForWindowActive(&frmOrv));
}

void ImportCommandTest::readLogWithTwoFiles() {
    folder_->Write("hat and greaves.txt", HatAndGreavesLog);
    folder_->Write("cape \xc3\xbc.txt", CapeLog);
    TfrmOrv frmOrv(folder_->Path(), "en_US");
    ShowActive(frmOrv);
    frmOrv.dlgOpen->setDirectory(QString::fromStdString(folder_->Path()));

    AnswerOpenDialog(frmOrv.dlgOpen, "\"hat and greaves.txt\" \"cape \u00fc.txt\"");
    QTest::mouseClick(frmOrv.itemView->btnImport, Qt::LeftButton);

    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(" / ")));
    // Each changed record once, as the list holds it, in list order.
    QCOMPARE(frmOrv.itemView->lblFilter->text(), "4 updates, 3 records");
    QCOMPARE(frmOrv.itemView->sgOrv->RowCount(), 4);
    const std::vector<std::string> names = {frmOrv.itemView->sgOrv->Cells(1, 1),
                                            frmOrv.itemView->sgOrv->Cells(1, 2),
                                            frmOrv.itemView->sgOrv->Cells(1, 3)};
    QCOMPARE(names, (std::vector<std::string>{"cape", "hat", "iron greaves"}));
    QCOMPARE(frmOrv.itemView->sgOrv->Cells(2, 1), "5");
    QCOMPARE(frmOrv.itemView->sgOrv->Cells(3, 3), "9");
    QCOMPARE(frmOrv.Items->Count(), 4);
    QVERIFY(frmOrv.itemView->btnShowAll->isVisible());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(frmOrv.focusWidget(), frmOrv.itemView->sgOrv);
    QVERIFY(messages_.isEmpty());
}

void ImportCommandTest::cancelledDialogChangesNothing() {
    TfrmOrv frmOrv(folder_->Path(), "en_US");
    ShowActive(frmOrv);
    AnswerOpenDialog(frmOrv.dlgOpen, {});
    QTest::mouseClick(frmOrv.itemView->btnImport, Qt::LeftButton);

    QCOMPARE(frmOrv.itemView->lblFilter->text(), "1 items total");
    QCOMPARE(frmOrv.itemView->sgOrv->RowCount(), 2);
    QCOMPARE(frmOrv.itemView->sgOrv->Cells(1, 1), "torch");
    QVERIFY(frmOrv.itemView->btnShowAll->isHidden());
    QCOMPARE(frmOrv.focusWidget(), frmOrv.itemView->sgOrv);
}

// The file name's completer may still show its list when Return accepts the dialog: the list
// goes with the dialog, also once the folder typed has been read, and the window takes keys.
void ImportCommandTest::typedPathAndReturnLeaveNoPopupBehind() {
    QVERIFY(QDir().mkdir(QString::fromStdString(folder_->File("logs"))));
    const std::string log = folder_->Write("logs/hat and greaves.txt", HatAndGreavesLog);
    TfrmOrv frmOrv(folder_->Path(), "en_US");
    ShowActive(frmOrv);
    QSignalSpy folderRead(frmOrv.dlgOpen->findChild<QFileSystemModel*>(),
                          &QFileSystemModel::directoryLoaded);
    bool popupShown = false;
    QTimer::singleShot(0, frmOrv.dlgOpen, [&] {
        auto* fileName = frmOrv.dlgOpen->findChild<QLineEdit*>("fileNameEdit");
        QApplication::setActiveWindow(frmOrv.dlgOpen);
        QVERIFY(QTest::qWaitForWindowActive(frmOrv.dlgOpen));
        fileName->setFocus();
        QTest::keyClicks(fileName, QString::fromStdString(log));
        popupShown = QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; });
        // Through the window system, as the keyboard sends it: to the list first.
        QTest::keyClick(frmOrv.dlgOpen->windowHandle(), Qt::Key_Return);
    });
    QTest::mouseClick(frmOrv.itemView->btnImport, Qt::LeftButton);
    QVERIFY(popupShown);
    QCOMPARE(frmOrv.itemView->lblFilter->text(), "2 updates, 2 records");
    QTRY_VERIFY(folderRead.contains({QString::fromStdString(folder_->File("logs"))}));
    QTest::qWait(50);

    QVERIFY(!QApplication::activePopupWidget());
    frmOrv.itemView->sgOrv->SetRow(1);
    QTest::keyClick(frmOrv.windowHandle(), Qt::Key_Down);
    QCOMPARE(frmOrv.itemView->sgOrv->Row(), 2);
}

void ImportCommandTest::dialogStartsAtHomeThenInTheFolderOfTheLastLogs() {
    QVERIFY(QDir().mkdir(QString::fromStdString(folder_->File("logs"))));
    const std::string log = folder_->Write("logs/hat.txt", HatAndGreavesLog);
    TfrmOrv frmOrv(folder_->Path(), "en_US");
    ShowActive(frmOrv);
    QString startedIn;
    QTimer::singleShot(0, frmOrv.dlgOpen, [&] {
        startedIn = frmOrv.dlgOpen->directory().absolutePath();
        frmOrv.dlgOpen->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(log));
        static_cast<QDialog*>(frmOrv.dlgOpen)->accept();
    });
    QTest::mouseClick(frmOrv.itemView->btnImport, Qt::LeftButton);
    QCOMPARE(startedIn, QDir::homePath());
    QCOMPARE(frmOrv.itemView->lblFilter->text(), "2 updates, 2 records");

    AnswerOpenDialog(frmOrv.dlgOpen, {});
    QTest::mouseClick(frmOrv.itemView->btnImport, Qt::LeftButton);
    QCOMPARE(frmOrv.dlgOpen->directory().absolutePath(),
             QDir(QString::fromStdString(folder_->File("logs"))).absolutePath());
}

// Among all files a log without a suffix is taken as it is typed; among text files a typed
// name without a suffix ends in ".txt". The file type is chosen with the keys.
void ImportCommandTest::typedNameTakesTxtOnlyAmongTextFiles_data() {
    QTest::addColumn<QList<int>>("fileTypeKeys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");
    QTest::newRow("all files") << QList<int>{Qt::Key_Down} << "hat"
                               << "2 updates, 2 records";
    QTest::newRow("text files") << QList<int>{} << "cape"
                                << "2 updates, 1 record";
    QTest::newRow("text files again") << QList<int>{Qt::Key_Down, Qt::Key_Up} << "cape"
                                      << "2 updates, 1 record";
    QTest::newRow("text files, a file of the typed name") << QList<int>{} << "hat"
                                                          << "2 updates, 2 records";
}

void ImportCommandTest::typedNameTakesTxtOnlyAmongTextFiles() {
    QFETCH(QList<int>, fileTypeKeys);
    QFETCH(QString, typed);
    QFETCH(QString, label);
    folder_->Write("hat", HatAndGreavesLog);
    folder_->Write("cape.txt", CapeLog);
    TfrmOrv frmOrv(folder_->Path(), "en_US");
    ShowActive(frmOrv);
    frmOrv.dlgOpen->setDirectory(QString::fromStdString(folder_->Path()));
    for (const int key : fileTypeKeys)
        QTest::keyClick(frmOrv.dlgOpen->findChild<QComboBox*>("fileTypeCombo"), Qt::Key(key));
    AnswerOpenDialog(frmOrv.dlgOpen, typed);
    QTest::mouseClick(frmOrv.itemView->btnImport, Qt::LeftButton);
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(" / ")));
    QCOMPARE(frmOrv.itemView->lblFilter->text(), label);
}

// Qt's file dialog would keep its own settings in the user's configuration folder.
void ImportCommandTest::dialogKeepsNoSettings() {
    const QString qtSettings =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/QtProject.conf";
    {
        TfrmOrv frmOrv(folder_->Path(), "en_US");
        ShowActive(frmOrv);
        AnswerOpenDialog(frmOrv.dlgOpen, {});
        QTest::mouseClick(frmOrv.itemView->btnImport, Qt::LeftButton);
    }
    QVERIFY(!QFile::exists(qtSettings));
}

// A NUL byte in the first 64 KB refuses the whole choice before anything is read.
void ImportCommandTest::fileThatIsNoTextIsRefused() {
    const std::string hatLog = folder_->Write("hat.txt", HatAndGreavesLog);
    const std::string picture =
        folder_->Write("shot.txt", std::string(60 * 1024, 'x') + std::string("\0PNG", 4));
    TfrmOrv frmOrv(folder_->Path(), "en_US");
    ShowActive(frmOrv);
    const int items = frmOrv.Items->Count();
    const QString label = frmOrv.itemView->lblFilter->text();
    RunGuarded([&] {
        frmOrv.ImportLogFiles({QString::fromStdString(hatLog), QString::fromStdString(picture)});
    });
    QCOMPARE(messages_,
             QStringList{QString::fromStdString(
                 picture + " is not a text file: it holds NUL bytes, so it was not read.")});
    QCOMPARE(frmOrv.Items->Count(), items);
    QCOMPARE(frmOrv.itemView->lblFilter->text(), label);
}

// What the first file committed stays; the window shows the error and goes on as before.
void ImportCommandTest::missingFileEndsTheImport() {
    const std::string hatLog = folder_->Write("hat.txt", HatAndGreavesLog);
    TfrmOrv frmOrv(folder_->Path(), "en_US");
    ShowActive(frmOrv);
    frmOrv.itemView->btnImport->setFocus();
    QTRY_VERIFY(frmOrv.itemView->btnImport->hasFocus());

    RunGuarded([&] {
        frmOrv.ImportLogFiles(
            {QString::fromStdString(hatLog), QString::fromStdString(folder_->File("missing.txt"))});
    });

    QCOMPARE(messages_,
             QStringList{QString::fromStdString("Cannot open log " + folder_->File("missing.txt") +
                                                ": No such file or directory.")});
    QVERIFY(!QApplication::overrideCursor());
    QTRY_VERIFY(frmOrv.itemView->sgOrv->hasFocus());
    QCOMPARE(frmOrv.itemView->lblFilter->text(), "1 items total");
    QVERIFY(frmOrv.itemView->btnShowAll->isHidden());
    QCOMPARE(frmOrv.Items->Count(), 3);
    QVERIFY(frmOrv.Items->FindItem("legs", "iron greaves") >= 0);
}

QTEST_MAIN(ImportCommandTest)
#include "import_command_test.moc"
