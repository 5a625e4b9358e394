// The progress dialog of "Read log".

#include "gui/main/import_progress_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {

// Checks the dialog that shows how far a log import has got and lets the user stop it. The tests
// feed Report() made-up progress instead of running an import: it answers true to go on and false
// to stop. Tests that need the dialog on screen first set its minimum duration to 0.
constexpr uint64_t MB = 1024 * 1024;
const std::string Log = "/logs/session \xc3\xa4.log";

ImportProgress Read(uint64_t megabytes, uint64_t ofMegabytes = 2048) {
    return {megabytes * MB, ofMegabytes * MB, Log};
}

} // namespace

class ImportProgressDialogTest : public QObject {
    Q_OBJECT
private slots:
    void quickImportShowsNothing();
    void showsBytesReadAndTheLog();
    void cancelAsksTheImportToStop_data();
    void cancelAsksTheImportToStop();
};

void ImportProgressDialogTest::quickImportShowsNothing() {
    QWidget window;
    window.show();
    ImportProgressDialog progress(&window);
    // Goes on to the very end, 3 of 3 MB, with the minimum duration left alone: finishing must not
    // bring the dialog up either.
    for (const uint64_t megabytes : {0, 1, 2, 3})
        QVERIFY(progress.Report(Read(megabytes, 3)));
    QVERIFY(!progress.isVisible());
}

void ImportProgressDialogTest::showsBytesReadAndTheLog() {
    QWidget window;
    window.show();
    ImportProgressDialog progress(&window);
    progress.setMinimumDuration(0);
    QVERIFY(progress.Report(Read(240)));
    QVERIFY(progress.isVisible());
    QVERIFY(progress.isModal());
    // 240 of 2048 MB is 0.1171, so the value counts in thousandths.
    QCOMPARE(progress.value(), 117);
    QCOMPARE(progress.findChild<QLabel*>()->text(),
             "Reading /logs/session \u00e4.log\n240 MB of 2.0 GB");
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    progress.hide();
    QVERIFY(!QApplication::overrideCursor());
}

// The Cancel button, and the rejection that a stop request gives every open dialog.
void ImportProgressDialogTest::cancelAsksTheImportToStop_data() {
    QTest::addColumn<bool>("byStopRequest");
    QTest::newRow("cancel button") << false;
    QTest::newRow("stop request") << true;
}

void ImportProgressDialogTest::cancelAsksTheImportToStop() {
    QFETCH(bool, byStopRequest);
    QWidget window;
    window.show();
    ImportProgressDialog progress(&window);
    progress.setMinimumDuration(0);
    QVERIFY(progress.Report(Read(240)));
    if (byStopRequest)
        progress.reject();
    else
        QTest::mouseClick(progress.findChild<QPushButton*>(), Qt::LeftButton);
    // A cancel shows in the answer to the next report, and CancelledAt() gives that report's 250
    // MB, not the 240 MB on screen when the user cancelled.
    QVERIFY(!progress.Report(Read(250)));
    QCOMPARE(progress.CancelledAt(), "250 MB of 2.0 GB");
}

QTEST_MAIN(ImportProgressDialogTest)
#include "import_progress_dialog_test.moc"
