// What the window remembers between runs, its keys, and its look under another palette.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "core/filter/filter_criteria.h"
#include "core/store/item_record.h"
#include "gui/main/help_dialog.h"
#include "gui/main/window_settings.h"
#include "tests/support/main_window_host.h"

namespace {

// The generic location is the config root shared by all programs, so the name carries its own
// subfolder. That also lets a test look for a file Qt itself would put there.
QString ConfigFile(const QString& name) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" + name;
}

// The first six buttons belong to the item view and the last to the window. The list owns none of
// them, so it must not outlive the window.
QList<QPushButton*> StripButtons(const TfrmOrv& window) {
    return {window.itemView->btnImport,
            window.itemView->btnFollow,
            window.itemView->btnMerge,
            window.itemView->btnExport,
            window.itemView->btnFilter,
            window.itemView->btnShowAll,
            window.btnEquip};
}

} // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test, failed ones included, so no layout leaks into the next test's start. A
    // missing file only makes the remove return false, which is ignored.
    void cleanup() { QFile::remove(ConfigFile("orv-db/Orv_db.ini")); }
    void layoutComesBackAfterARestart();
    void windowNotClosedRemembersNothing();
    void everyStripCommandHasItsKey();
    void helpShowsTheCommandLinesAndTheLookupService();
    void darkPaletteKeepsTheLabelLegible();
    void cancelFilterShowsOnlyWhileAFilterIsSet();
};

void WindowLayoutTest::layoutComesBackAfterARestart() {
    MainWindowHost host;
    // The file has a before b, with 1 and 5 in the last field. Only a restored descending sort
    // puts b in row 1; file order or an ascending sort would show a.
    host.folder.Write("Orv_Item.txt", "head | a  | 0 | 1 |\r\nhead | b  | 0 | 5 |\r\n");
    host.Start();
    host.frmOrv->setGeometry(30, 40, 700, 450);
    host.ItemGrid().SetColWidths(1, 210);
    host.frmOrv->itemView->sgOrvHeaderClick(FieldAC);
    // The second click on the same header turns the sort to descending.
    host.frmOrv->itemView->sgOrvHeaderClick(FieldAC);
    host.frmOrv->btnEquipClick();
    // Quit alone destroys the window without saving, so the close has to come first, after all the
    // changes it is to record.
    host.frmOrv->close();
    host.Quit();
    QVERIFY(QFile::exists(ConfigFile("orv-db/Orv_db.ini")));
    // Qt's own settings file. cleanup does not remove it, so one left by anything else in this
    // config folder fails the test too.
    QVERIFY(!QFile::exists(ConfigFile("QtProject.conf")));

    // A new window object over the same data folder: whatever matches below was read back from
    // disk.
    host.Start();
    QCOMPARE(host.frmOrv->geometry(), QRect(30, 40, 700, 450));
    QCOMPARE(host.ItemGrid().ColWidths(1), 210);
    QCOMPARE(host.ItemGrid().SortMarkColumn(), FieldAC);
    QVERIFY(host.ItemGrid().SortMarkDescending());
    // Cells takes the column first, and row 1 is the first item.
    QCOMPARE(host.ItemGrid().Cells(FieldName, 1), "b");
    QVERIFY(host.InCharacterView());
    QCOMPARE(host.frmOrv->btnEquip->text(), "Items");
}

// The settings are the window's as the user closes it; a window destroyed unclosed (a stop
// before it showed, a test) leaves the file alone.
void WindowLayoutTest::windowNotClosedRemembersNothing() {
    MainWindowHost host;
    host.Start();
    // Leaves the window in the view that is not the starting one, so a state wrongly saved would
    // show after the second start.
    host.frmOrv->btnEquipClick();
    host.Quit();
    QVERIFY(!QFile::exists(ConfigFile("orv-db/Orv_db.ini")));
    host.Start();
    QVERIFY(!host.InCharacterView());
}

void WindowLayoutTest::everyStripCommandHasItsKey() {
    MainWindowHost host;
    host.Start();
    // The tooltip must end in parentheses holding Ctrl+ and at least one more character, as "Set
    // Filter (Ctrl+L)" does. Other text may stand before Ctrl inside the parentheses.
    for (QPushButton* button : StripButtons(*host.frmOrv))
        QVERIFY2(button->toolTip().contains(QRegularExpression(R"( \(.*Ctrl\+.+\)$)")),
                 qPrintable(button->toolTip()));
    QCOMPARE(host.frmOrv->itemView->btnFilter->toolTip(), "Set Filter (Ctrl+L)");

    // A button's key clicks it a moment later, as a mouse would.
    bool filterOpened = false;
    // A repeating timer, because the moment the dialog opens is not known: a single shot could
    // fire too early. It keeps firing while the dialog is modal and cancels it, so the test can go
    // on.
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() == host.frmOrv->frmFilter) {
            filterOpened = true;
            PressCancel(*host.frmOrv->frmFilter);
        }
    });
    watch.start(10);
    // Sent to the window handle, so the key takes the path of a real key press, whichever widget
    // has the focus.
    QTest::keyClick(host.frmOrv->windowHandle(), Qt::Key_L, Qt::ControlModifier);
    QTRY_VERIFY(filterOpened);
    watch.stop();
    // The dialog took the activation. The next shortcuts need the main window active again.
    QApplication::setActiveWindow(host.frmOrv.get());
    QVERIFY(QTest::qWaitForWindowActive(host.frmOrv.get()));
    QTest::keyClick(host.frmOrv->windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(host.InCharacterView());
    // The same key switches back, so both directions are checked.
    QTest::keyClick(host.frmOrv->windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(!host.InCharacterView());
    QTest::keyClick(host.frmOrv->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!host.frmOrv->isVisible());
}

void WindowLayoutTest::helpShowsTheCommandLinesAndTheLookupService() {
    MainWindowHost host;
    host.Start();
    QString shown;
    // Queued before the key press, since F1 opens a modal dialog and keyClick returns only after
    // it closes. The timer fires inside the dialog's loop, copies the text and closes it. With
    // another modal widget, or none, shown stays empty and the checks fail.
    QTimer::singleShot(0, [&] {
        if (auto* help = qobject_cast<HelpDialog*>(QApplication::activeModalWidget())) {
            shown = help->text->toPlainText();
            help->reject();
        }
    });
    QTest::keyClick(host.frmOrv->windowHandle(), Qt::Key_F1);
    QVERIFY(shown.startsWith("Programs"));
    QVERIFY(shown.contains("orv-cli [--data DIR] VERB [ARGUMENTS]"));
    QVERIFY(shown.contains("Lookup service"));
    QVERIFY(shown.contains("ExecuteAndRequest"));
    QVERIFY(!shown.contains("Debian package"));
}

void WindowLayoutTest::darkPaletteKeepsTheLabelLegible() {
    const QPalette before = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    // The palette is set before the window is built, as at a start under a dark theme.
    QApplication::setPalette(dark);
    {
        MainWindowHost host;
        host.Start();
        // The label must take its colour from the palette; a fixed dark one would vanish on the
        // 30, 30, 30 background.
        QCOMPARE(host.frmOrv->itemView->lblFilter->palette().color(QPalette::WindowText),
                 QColor(230, 230, 230));
    }
    QApplication::setPalette(before);
}

// Also across a view switch, and until "Cancel Filter" shows all items again.
void WindowLayoutTest::cancelFilterShowsOnlyWhileAFilterIsSet() {
    MainWindowHost host;
    host.Start();
    QPushButton& cancel = *host.frmOrv->itemView->btnShowAll;
    QVERIFY(cancel.isHidden());
    // Default criteria still count as a set filter: the button follows the filter's being set, not
    // what it contains.
    host.frmOrv->itemView->ApplyFilter(FilterCriteria{});
    QVERIFY(cancel.isVisible());
    host.frmOrv->btnEquipClick();
    // isHidden is true only for a widget hidden itself, not for one whose parent is hidden, so the
    // switch must hide the button explicitly.
    QVERIFY(cancel.isHidden());
    host.frmOrv->btnEquipClick();
    QVERIFY(cancel.isVisible());
    cancel.click();
    QVERIFY(cancel.isHidden());
    // Two switches lead back to the item view, where the cancelled filter must not bring the
    // button back.
    host.frmOrv->btnEquipClick();
    host.frmOrv->btnEquipClick();
    QVERIFY(cancel.isHidden());
}

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
