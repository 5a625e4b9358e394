// "Suggest" of the character view: the suggestion beside the current items, and taking one
// slot's suggestion.

#include "gui/character/suggest_dialog.h"

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/store/item_record.h"
#include "gui/widgets/error_handler.h"
#include "gui/widgets/string_grid.h"
#include "tests/support/character_view_host.h"
#include "tests/support/filter_test_items.h"

namespace {

constexpr int Finger1 = 1, Finger2 = 2, Waist = 15;

// A Warrior wearing a ruby ring and a plain ring; the emerald ring is better than the plain
// one, and the mage's ring is not for him.
struct SuggestHost : CharacterViewHost {
    SuggestHost()
        : CharacterViewHost({"Conan|3|-1|13|13|13|13|13|13|13||a ruby ring|a plain ring" +
                             std::string(25, '|')}) {
        items.Add(TestItem("finger", "a mage's ring",
                           {{FieldDR, "5"}, {FieldProperties, "anti-warrior"}}));
        items.Add(TestItem("finger", "an emerald ring", {{FieldHR, "2"}, {FieldDR, "1"}}));
        items.Add(TestItem("finger", "a ruby ring", {{FieldHR, "3"}}));
        items.Add(TestItem("finger", "a plain ring", {{FieldHR, "1"}}));
        items.Add(TestItem("waist", "a belt of power", {{FieldDR, "4"}}));
        Start();
    }

    // Presses "Suggest" and runs `check` on the dialog while it is shown, then closes it.
    void WithDialog(std::function<void(TdlgSuggest&)> check) {
        bool checked = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TdlgSuggest*>(QApplication::activeModalWidget());
            if (dialog) {
                check(*dialog);
                checked = true;
                dialog->btnClose->click();
            }
        });
        QTest::mouseClick(view->btnSuggest, Qt::LeftButton);
        QVERIFY(checked);
    }
};

QString Cell(const QTableWidget& table, int row, int column) {
    return table.item(row, column)->text();
}

QPushButton* TakeButton(const TdlgSuggest& dialog, int row) {
    return qobject_cast<QPushButton*>(dialog.sgSlots->cellWidget(row, TdlgSuggest::TakeColumn));
}

} // namespace

class SuggestDialogTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheSuggestionBesideTheCurrentItems();
    void takingOneSlotChangesThatSlotAlone();
    void keptSlotsAndWeightsSuggestAgain();
    void inGameItemsOnlyThenTakeAll();
    void reopensWhereItWasLeft();
};

// Items flagged not in game stay out until the box is cleared; "Take all" takes every slot
// that differs.
void SuggestDialogTest::inGameItemsOnlyThenTakeAll() {
    SuggestHost host;
    host.items.Add(
        TestItem("waist", "a dev belt", {{FieldDR, "9"}, {FieldProperties, "not_in_game"}}));
    host.WithDialog([&](TdlgSuggest& dialog) {
        QVERIFY(dialog.chkInGame->isChecked());
        QCOMPARE(Cell(*dialog.sgSlots, Waist, TdlgSuggest::SuggestedColumn), "a belt of power");
        dialog.chkInGame->setChecked(false);
        dialog.btnSuggest->click();
        QCOMPARE(Cell(*dialog.sgSlots, Waist, TdlgSuggest::SuggestedColumn), "a dev belt");
        dialog.chkInGame->setChecked(true);
        dialog.btnSuggest->click();
        dialog.btnTakeAll->click();
        QCOMPARE(host.view->sgEquip->Cells(1, Finger1), "a ruby ring");
        QCOMPARE(host.view->sgEquip->Cells(1, Finger2), "an emerald ring");
        QCOMPARE(host.view->sgEquip->Cells(1, Waist), "a belt of power");
        QVERIFY(!TakeButton(dialog, Finger2)->isEnabled());
        QVERIFY(!TakeButton(dialog, Waist)->isEnabled());
    });
}

void SuggestDialogTest::showsTheSuggestionBesideTheCurrentItems() {
    SuggestHost host;
    QCOMPARE(host.view->btnSuggest->text(), "Suggest");
    const std::string record = host.profiles[0];
    host.WithDialog([&](TdlgSuggest& dialog) {
        QCOMPARE(dialog.windowTitle(), "Suggest");
        QCOMPARE(Cell(*dialog.sgSlots, Finger1, TdlgSuggest::CurrentColumn), "a ruby ring");
        QCOMPARE(Cell(*dialog.sgSlots, Finger1, TdlgSuggest::SuggestedColumn), "a ruby ring");
        QCOMPARE(Cell(*dialog.sgSlots, Finger2, TdlgSuggest::CurrentColumn), "a plain ring");
        QCOMPARE(Cell(*dialog.sgSlots, Finger2, TdlgSuggest::SuggestedColumn), "an emerald ring");
        QCOMPARE(Cell(*dialog.sgSlots, Waist, TdlgSuggest::SuggestedColumn), "a belt of power");
        QVERIFY(!TakeButton(dialog, Finger1)->isEnabled());
        QVERIFY(TakeButton(dialog, Finger2)->isEnabled());
        QVERIFY(dialog.sgSlots->item(Finger2, TdlgSuggest::SuggestedColumn)->font().bold());
        QVERIFY(!dialog.sgSlots->item(Finger1, TdlgSuggest::SuggestedColumn)->font().bold());
        // HR 3+1+2 now, 3+2+2 with the suggestion; DR 0, then 1+4.
        QCOMPARE(Cell(*dialog.sgTotals, TotalHR, 0), "HR=6");
        QCOMPARE(Cell(*dialog.sgTotals, TotalHR, 1), "HR=7");
        QCOMPARE(Cell(*dialog.sgTotals, TotalDR, 1), "DR=5");
        QCOMPARE(Cell(*dialog.sgTotals, TotalStatCount, 0), "score=6");
        QCOMPARE(Cell(*dialog.sgTotals, TotalStatCount, 1), "score=17");
    });
    // Closing changes nothing.
    QCOMPARE(host.profiles[0], record);
    QCOMPARE(host.view->sgEquip->Cells(1, Finger2), "a plain ring");
    QCOMPARE(host.view->lblResultHR->text(), "HR=6");
}

void SuggestDialogTest::takingOneSlotChangesThatSlotAlone() {
    SuggestHost host;
    host.WithDialog([&](TdlgSuggest& dialog) {
        QTest::mouseClick(TakeButton(dialog, Finger2), Qt::LeftButton);
        // The slot took it as a pick would: stored, the totals recomputed, the slot current.
        QCOMPARE(host.view->sgEquip->Cells(1, Finger2), "an emerald ring");
        QCOMPARE(host.view->sgEquip->Row(), Finger2);
        QVERIFY(host.profiles[0].find("|a ruby ring|an emerald ring|") != std::string::npos);
        QCOMPARE(host.view->lblResultHR->text(), "HR=7");
        QCOMPARE(host.view->lblResultDR->text(), "DR=1");
        // The waist is still empty; the dialog shows the profile as it is now.
        QCOMPARE(host.view->sgEquip->Cells(1, Waist), "");
        QCOMPARE(Cell(*dialog.sgSlots, Finger2, TdlgSuggest::CurrentColumn), "an emerald ring");
        QVERIFY(!TakeButton(dialog, Finger2)->isEnabled());
        QCOMPARE(Cell(*dialog.sgTotals, TotalHR, 0), "HR=7");

        // A double click on a row takes its suggestion too.
        QTableWidgetItem* suggestion = dialog.sgSlots->item(Waist, TdlgSuggest::SuggestedColumn);
        dialog.sgSlots->scrollToItem(suggestion);
        const QRect waist = dialog.sgSlots->visualItemRect(suggestion);
        // A click, then the double click, as a mouse sends them.
        QTest::mouseClick(dialog.sgSlots->viewport(), Qt::LeftButton, {}, waist.center());
        QTest::mouseDClick(dialog.sgSlots->viewport(), Qt::LeftButton, {}, waist.center());
        QCOMPARE(host.view->sgEquip->Cells(1, Waist), "a belt of power");
        QCOMPARE(host.view->lblResultDR->text(), "DR=5");
    });
}

void SuggestDialogTest::keptSlotsAndWeightsSuggestAgain() {
    SuggestHost host;
    QStringList messages;
    SetErrorMessageSink([&](const QString& message) { messages << message; });
    host.WithDialog([&](TdlgSuggest& dialog) {
        dialog.sgSlots->item(Finger2, TdlgSuggest::KeepColumn)->setCheckState(Qt::Checked);
        dialog.edtWeights->setText("hr=1");
        QTest::mouseClick(dialog.btnSuggest, Qt::LeftButton);
        // With the plain ring kept, the emerald ring goes on the other finger; DR counts 0.
        QCOMPARE(Cell(*dialog.sgSlots, Finger1, TdlgSuggest::SuggestedColumn), "a ruby ring");
        QCOMPARE(Cell(*dialog.sgSlots, Finger2, TdlgSuggest::SuggestedColumn), "a plain ring");
        QCOMPARE(Cell(*dialog.sgSlots, Waist, TdlgSuggest::SuggestedColumn), "");
        QCOMPARE(Cell(*dialog.sgTotals, TotalStatCount, 1), "score=6");

        dialog.edtWeights->setText("hr=x");
        QTest::mouseClick(dialog.btnSuggest, Qt::LeftButton);
        QCOMPARE(messages, QStringList{"weight 'hr=x': 'x' is not a decimal number."});
        QCOMPARE(Cell(*dialog.sgTotals, TotalStatCount, 1), "score=6");
    });
    SetErrorMessageSink({});
}

void SuggestDialogTest::reopensWhereItWasLeft() {
    SuggestHost host;
    QPoint first;
    host.WithDialog([&](TdlgSuggest& dialog) {
        first = dialog.pos();
        dialog.move(first + QPoint(37, 23));
    });
    host.WithDialog([&](TdlgSuggest& dialog) { QCOMPARE(dialog.pos(), first + QPoint(37, 23)); });
}

QTEST_MAIN(SuggestDialogTest)
#include "suggest_dialog_test.moc"
