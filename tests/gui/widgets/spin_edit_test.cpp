/*
 * Drives a SpinEdit with real key events and checks the text it shows apart from the value it
 * reads. Each test gets a fresh window with the edit focused and its text selected, so typing
 * replaces the initial number. Text may stay out of range or unreadable while it is typed; value()
 * already gives a number within 5 to 200, and leaving the field rewrites the text to match.
 */
#include "gui/widgets/spin_edit.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <utility>

class SpinEditTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        window = std::make_unique<QWidget>();
        // The bounds are 5 and 200, and the arrow keys move by 5.
        edit = new SpinEdit(5, 200, 5, 5, window.get());
        other = new QLineEdit(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        edit->setFocus();
        edit->selectAll();
    }

    void cleanup() { window.reset(); }

    void typesOnlyDigitsSignsAndTheDecimalSeparator() {
        // The refused characters drop out one by one without ending the input, so 1 and 2 still
        // join to 12.
        QTest::keyClicks(edit, "1a2b x$");
        QCOMPARE(edit->text(), QString("12"));
        QCOMPARE(edit->value(), 12);
    }

    void upAndDownGoInSteps() {
        edit->setValue(20);
        QTest::keyClick(edit, Qt::Key_Up);
        QCOMPARE(edit->value(), 25);
        QTest::keyClick(edit, Qt::Key_Down);
        QTest::keyClick(edit, Qt::Key_Down);
        QCOMPARE(edit->value(), 15);
    }

    void valuesOutsideTheRangeGoToTheNearestBoundOnLeaving_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("above") << "300" << 200 << "200";
        // Too large for an int, yet it must read as the upper bound, not as unreadable text, which
        // gives 5.
        QTest::newRow("far above") << "99999999999999" << 200 << "200";
        QTest::newRow("below") << "2" << 5 << "5";
        QTest::newRow("negative") << "-40" << 5 << "5";
        QTest::newRow("in range") << "+35" << 35 << "35";
    }
    void valuesOutsideTheRangeGoToTheNearestBoundOnLeaving() {
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(QString, shown);
        QTest::keyClicks(edit, typed);
        // Before the focus moves, the text is still as typed while the value is already bounded:
        // "300" reads as 200.
        QCOMPARE(edit->text(), typed);
        QCOMPARE(edit->value(), value);
        other->setFocus();
        QCOMPARE(edit->text(), shown);
    }

    void textThatIsNoIntegerReadsAsTheLowerBound_data() {
        QTest::addColumn<QString>("typed");
        // Uses the locale's own separator, since another one might not get through the key filter.
        // The result is 5, not a rounded 12.
        QTest::newRow("fraction") << QString("12") + QLocale().decimalPoint() + "5";
        QTest::newRow("sign only") << "-";
        QTest::newRow("two signs") << "+-7";
    }
    void textThatIsNoIntegerReadsAsTheLowerBound() {
        QFETCH(QString, typed);
        // Starting from 100 shows that unreadable text gives the lower bound and not the previous
        // value.
        edit->setValue(100);
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), typed);
        QCOMPARE(edit->value(), 5);
    }

    void emptyTextReadsAsTheLowerBound() {
        edit->setValue(100);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->value(), 5);
    }

    void stepOnlyTakesTypingAndStepsOnce() {
        edit->SetStepOnly();
        edit->setValue(100);
        edit->selectAll();
        QTest::keyClicks(edit, "95");
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->value(), 95);
        edit->setValue(100);
        // Each row starts from the value the one before left: 100, 105, 110, 105, 100. The page
        // keys move a single step, like the arrows.
        for (const auto& [key, value] : {std::pair{Qt::Key_Up, 105},
                                         {Qt::Key_PageUp, 110},
                                         {Qt::Key_Down, 105},
                                         {Qt::Key_PageDown, 100}}) {
            QTest::keyClick(edit, key);
            QCOMPARE(edit->value(), value);
        }
        // Values set from code are bounded as well.
        edit->setValue(1000);
        QCOMPARE(edit->value(), 200);
    }

private:
    // Owns the two controls below as its child widgets; resetting it deletes them, and init sets
    // both pointers anew.
    std::unique_ptr<QWidget> window;
    SpinEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

QTEST_MAIN(SpinEditTest)
#include "spin_edit_test.moc"
