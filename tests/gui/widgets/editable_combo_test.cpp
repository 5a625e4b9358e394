#include "gui/widgets/editable_combo.h"

#include <memory>
#include <vector>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

// A combo of three entries with a second control to take the focus, and a log of its events.
class EditableComboTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        window = std::make_unique<QWidget>();
        combo = new EditableCombo(window.get());
        other = new QLineEdit(window.get());
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(combo);
        layout->addWidget(other);
        combo->addItems({"alpha", "beta", "gamma"});
        combo->SetItemIndex(0);
        events.clear();
        combo->OnChange = [this] { events.push_back("change " + Index()); };
        combo->OnKeyUp = [this](int key) {
            events.push_back("key up " + QString::number(key == Qt::Key_Return) + " " + Index());
        };
        combo->OnExit = [this] {
            events.push_back("exit " + Index() + " " + combo->currentText());
        };
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());
    }

    void cleanup() { window.reset(); }

    // Typing the name of another entry, then Enter and leaving the combo, selects nothing.
    void typedTextSelectsNoEntry() {
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, "ga");
        QCOMPARE(combo->ItemIndex(), -1);
        QTest::keyClicks(combo, "mma");
        QTest::keyClick(combo, Qt::Key_Return);
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(combo->ItemIndex(), -1);
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(combo->currentText(), "gamma");
        QCOMPARE(combo->count(), 3);
        QCOMPARE(events.size(), 12); // a change and a key up for each of the five letters
        QCOMPARE(events[0], "change -1");
        QCOMPARE(events[10], "key up 1 -1");
        QCOMPARE(events[11], "exit -1 gamma");
    }

    void choosingAnEntrySelectsIt() {
        QTest::keyClicks(combo, "x");
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->ItemIndex(), 1);
        QCOMPARE(combo->currentText(), "beta");
        QCOMPARE(events.back(), "key up 0 1");
        QCOMPARE(events[events.size() - 2], "change 1");
    }

    void settingTheIndexShowsTheEntry() {
        QTest::keyClicks(combo, "x");
        combo->SetItemIndex(0);
        QCOMPARE(combo->ItemIndex(), 0);
        QCOMPARE(combo->currentText(), "alpha");
        QCOMPARE(events.size(), 2); // the typed change and its key up, nothing from the code
    }

    // Opening the list, or another window taking the focus, is no leaving.
    void listAndOtherWindowAreNoExit() {
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        combo->hidePopup();
        QWidget otherWindow;
        otherWindow.show();
        QApplication::setActiveWindow(&otherWindow);
        QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
        QVERIFY(events.empty());
    }

private:
    QString Index() const { return QString::number(combo->ItemIndex()); }

    std::unique_ptr<QWidget> window;
    EditableCombo* combo = nullptr;
    QLineEdit* other = nullptr;
    std::vector<QString> events;
};

QTEST_MAIN(EditableComboTest)
#include "editable_combo_test.moc"
