/*
 * Runs the flags dialog modally and operates it from inside its own event loop. A test sets the
 * marks, hands ExecWith a step to carry out while the dialog is shown, and then compares the
 * result and the marks left behind. The rules for placing the window are checked on static
 * functions with plain numbers, so they do not depend on the real screen; only the last test moves
 * a real window. Flags are addressed by their index in the table of captions throughout.
 */
#include "gui/items/properties_dialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

#include "core/store/property_flags.h"

namespace {

// Runs `whileShown` on the modal dialog once exec() has shown it; returns exec()'s result.
int ExecWith(TfrmFlags& dialog, std::function<void(QWidget*)> whileShown) {
    // Scheduled before exec(), whose event loop then fires it. The inner lambda catches the early
    // return of a failed check, so that the closing step below is still reached.
    QTimer::singleShot(0, [&] {
        [&] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal == &dialog);
            QTRY_VERIFY(dialog.chkFlags->hasFocus());
            whileShown(modal);
        }();
        // The -1 equals neither Rejected (0) nor Accepted (1), so a dialog ended here also fails a
        // test that compares the result.
        if (dialog.isVisible())
            dialog.done(-1); // keeps a failed step from blocking the test
    });
    return dialog.exec();
}

// Writes every flag, clearing those not in the list, so nothing remains from earlier marks.
void SetMarks(TfrmFlags& dialog, const QList<int>& marked) {
    for (int i = 0; i < PropertyFlagCount; ++i)
        dialog.SetCheckMark(i, marked.contains(i));
}

// Collects in ascending order, so callers compare with ascending lists. It reads the dialog and
// not the screen, and works after the dialog has closed.
QList<int> Marks(const TfrmFlags& dialog) {
    QList<int> marked;
    for (int i = 0; i < PropertyFlagCount; ++i)
        if (dialog.CheckMark(i))
            marked.append(i);
    return marked;
}

} // namespace

class PropertiesDialogTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheCaptionsInTableOrder() {
        TfrmFlags dialog;
        QCOMPARE(dialog.windowTitle(), QString("Properties"));
        QCOMPARE(dialog.chkFlags->count(), 29);
        QStringList captions;
        for (int i = 0; i < dialog.chkFlags->count(); ++i)
            captions.append(dialog.chkFlags->item(i)->text());
        // The position in this list is the index used elsewhere: 6 is "magic", 16 "anti-mage" and
        // 28, the last, "not in game".
        const QStringList expected{
            "glow",       "hum",          "dark",       "loyal",        "evil",
            "invis",      "magic",        "nodrop",     "bless",        "anti-good",
            "anti-evil",  "anti-neutral", "noremove",   "inventory",    "deathrot",
            "groundrot",  "anti-mage",    "anti-thief", "anti-warrior", "anti-cleric",
            "anti-druid", "anti-vampire", "organic",    "metal",        "clan",
            "prototype",  "enchanted",    "permanent",  "not in game"};
        QCOMPARE(captions, expected);
        QCOMPARE(dialog.btnOk->text(), QString("OK"));
        QCOMPARE(dialog.btnCancel->text(), QString("Cancel"));
    }

    void enterInTheCheckListIsOkAndKeepsTheMarksSet() {
        TfrmFlags dialog;
        // The first flag, one in between and the last, so an error at either end of the range
        // would show.
        SetMarks(dialog, {0, 9, 28});
        QList<int> shown;
        const int result = ExecWith(dialog, [&](QWidget* modal) {
            // Looks at the list lines themselves, whereas Marks asks the dialog; both must agree
            // with what was set.
            for (int i = 0; i < PropertyFlagCount; ++i)
                if (dialog.chkFlags->item(i)->checkState() == Qt::Checked)
                    shown.append(i);
            QTest::keyClick(dialog.chkFlags, Qt::Key_Return);
            // Checked inside the step, since ExecWith would close a dialog that is still open
            // right after it.
            QVERIFY(!modal->isVisible());
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(shown, QList<int>({0, 9, 28}));
        QCOMPARE(Marks(dialog), QList<int>({0, 9, 28}));
    }

    // Flag 6 starts marked and flag 16 unmarked. One Space on each turns the first off and the
    // second on, which leaves just 16.
    void spaceTogglesTheSelectedLine() {
        TfrmFlags dialog;
        SetMarks(dialog, {6});
        const int result = ExecWith(dialog, [&](QWidget*) {
            dialog.chkFlags->setCurrentRow(6);
            QTest::keyClick(dialog.chkFlags, Qt::Key_Space);
            dialog.chkFlags->setCurrentRow(16);
            QTest::keyClick(dialog.chkFlags, Qt::Key_Space);
            // Key_Enter is the one on the keypad; the Return key is covered by the test before.
            QTest::keyClick(dialog.chkFlags, Qt::Key_Enter);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(Marks(dialog), QList<int>({16}));
    }

    void escapeIsCancelAndTheNextUseSetsMarksAfresh() {
        TfrmFlags dialog;
        SetMarks(dialog, {1});
        const int result = ExecWith(dialog, [&](QWidget*) {
            dialog.chkFlags->setCurrentRow(2);
            QTest::keyClick(dialog.chkFlags, Qt::Key_Space);
            QTest::keyClick(dialog.chkFlags, Qt::Key_Escape);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        // Neither the old mark 1 nor the cancelled change to 2 may remain once new marks are set.
        SetMarks(dialog, {3});
        QCOMPARE(Marks(dialog), QList<int>({3}));
    }

    void closingByOtherMeansIsCancel() {
        TfrmFlags dialog;
        // QDialog turns a close request into a reject, so closing the window counts as Cancel.
        const int result = ExecWith(dialog, [&](QWidget* modal) { modal->close(); });
        QCOMPARE(result, int(QDialog::Rejected));
    }

    // Runs the same dialog twice, so the second result must not be left over from the first.
    void buttonsEndTheDialog() {
        TfrmFlags dialog;
        QCOMPARE(
            ExecWith(dialog, [&](QWidget*) { QTest::mouseClick(dialog.btnOk, Qt::LeftButton); }),
            int(QDialog::Accepted));
        QCOMPARE(ExecWith(dialog,
                          [&](QWidget*) { QTest::mouseClick(dialog.btnCancel, Qt::LeftButton); }),
                 int(QDialog::Rejected));
    }

    // The top is half the difference of the heights: (769 - 406) / 2 = 181.5 gives 181. For (300 -
    // 407) / 2 = -53.5 the result is -53, where rounding down would give -54.
    void verticalMiddleRoundsTowardZero_data() {
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<int>("outerHeight");
        QTest::addColumn<int>("top");
        QTest::newRow("even") << 768 << 406 << 181;
        QTest::newRow("odd") << 769 << 406 << 181;
        QTest::newRow("taller than the screen") << 300 << 407 << -53;
    }

    void verticalMiddleRoundsTowardZero() {
        QFETCH(int, screenHeight);
        QFETCH(int, outerHeight);
        QFETCH(int, top);
        QCOMPARE(TfrmFlags::VerticalMiddleTop(screenHeight, outerHeight), top);
    }

    void firstPlaceKeepsTheTitleBarOnScreenAndBelowTheStrip_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("stripBottom");
        QTest::addColumn<QPoint>("place");
        // A 1280 x 800 area below a 30 pixel panel; the window is 120 x 430.
        QTest::newRow("the vertical middle") << 300 << 100 << QPoint(300, 215);
        // The middle is 30 + (800 - 430) / 2 = 215, so a strip ending at 260 pushes the window
        // down to 260. In the next row 600 is cut back to 30 + 800 - 430 = 400, where the window
        // just fits.
        QTest::newRow("below the strip") << 300 << 260 << QPoint(300, 260);
        QTest::newRow("no lower than the screen lets it") << 300 << 600 << QPoint(300, 400);
        // The right edge allows a left of at most 1280 - 120 = 1160.
        QTest::newRow("within the right edge") << 1250 << 100 << QPoint(1160, 215);
        QTest::newRow("within the left edge") << -50 << 100 << QPoint(0, 215);
    }

    void firstPlaceKeepsTheTitleBarOnScreenAndBelowTheStrip() {
        QFETCH(int, left);
        QFETCH(int, stripBottom);
        QFETCH(QPoint, place);
        QCOMPARE(TfrmFlags::FirstPlace(QRect(0, 30, 1280, 800), QSize(120, 430), left, stripBottom),
                 place);
    }

    // The first use takes the place it is given; later ones open where the dialog was left.
    void reopensWhereItWasLeft() {
        TfrmFlags dialog;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        dialog.SetFirstPlace(available.left() + 321, available.top());
        QPoint first;
        // This step does not end the dialog; ExecWith does so afterwards, and the result is of no
        // interest here.
        ExecWith(dialog, [&](QWidget*) {
            first = dialog.frameGeometry().topLeft();
            // Placement uses the frame size, title bar included, while the fixed size checked next
            // is that of the area inside the frame.
            QCOMPARE(first, TfrmFlags::FirstPlace(available, dialog.frameGeometry().size(),
                                                  available.left() + 321, available.top()));
            QCOMPARE(dialog.size(), QSize(105, 406));
            dialog.move(first + QPoint(40, 20));
        });
        // A different left edge from the first time, so that obeying it would be noticed. The
        // place the dialog was moved to must win.
        dialog.SetFirstPlace(available.left() + 17, available.top());
        ExecWith(dialog, [&](QWidget*) {
            QCOMPARE(dialog.frameGeometry().topLeft(), first + QPoint(40, 20));
        });
    }
};

QTEST_MAIN(PropertiesDialogTest)
#include "properties_dialog_test.moc"
