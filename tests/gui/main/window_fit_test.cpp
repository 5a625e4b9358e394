// On a small screen at a high scale (run on a 1280 x 800 X server with QT_SCALE_FACTOR=2) the
// window opens within the screen's work area, and every strip button stays on the screen,
// maximised too.

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <initializer_list>

#include "gui/main/frm_orv.h"
#include "tests/support/temporary_folder.h"

// Opens one real window over a temporary folder and compares rectangles in global, scaled
// coordinates, first as the window opens and then maximised. Both passes share that window, so the
// maximised one must come last.
class WindowFitTest : public QObject {
    Q_OBJECT
private slots:
    void windowAndStripFitTheScreen();
};

void WindowFitTest::windowAndStripFitTheScreen() {
    // Declared before the window, so it is destroyed after it.
    TemporaryFolder folder;
    TfrmOrv window(folder.Path(), "en_US");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect screen = window.screen()->availableGeometry();
    // Stops the test on any other screen setup, where a fit would prove little: 1280 / 2 = 640,
    // 800 / 2 = 400.
    QCOMPARE(window.screen()->geometry().size(), QSize(640, 400)); // 1280 x 800 at scale 2
    // No filter is set here, so the button is shown by hand to take up its room in the strip.
    window.itemView->btnShowAll->show();
    for (const bool maximised : {false, true}) {
        if (maximised) {
            window.showMaximized();
            QTRY_VERIFY(window.isMaximized());
        }
        // The window system may place and resize the window late, hence the retry; frameGeometry()
        // counts the title bar and borders too.
        QTRY_VERIFY2(screen.contains(window.frameGeometry()),
                     qPrintable(QString("window %1,%2 %3x%4")
                                    .arg(window.frameGeometry().x())
                                    .arg(window.frameGeometry().y())
                                    .arg(window.frameGeometry().width())
                                    .arg(window.frameGeometry().height())));
        for (QWidget* control : std::initializer_list<QWidget*>{
                 window.itemView->btnImport, window.itemView->btnFollow, window.itemView->btnMerge,
                 window.itemView->btnExport, window.itemView->btnFilter,
                 window.itemView->btnShowAll, window.btnEquip, window.btnUndo, window.btnRedo,
                 window.itemView->edtSearch}) {
            // A widget's own position is relative to its parent, so its corner is mapped to global
            // coordinates first.
            const QRect place(control->mapToGlobal(QPoint(0, 0)), control->size());
            QVERIFY2(screen.contains(place),
                     qPrintable(control->objectName().isEmpty() ? control->metaObject()->className()
                                                                : control->objectName()));
        }
    }
}

QTEST_MAIN(WindowFitTest)
#include "window_fit_test.moc"
