// A player's walk through the real windows: three profiles, each given a class, an alignment
// and statistics, items picked for their slots through the filter dialog, the totals following;
// then the program is quit and started again, and everything is as it was left.

#include <string>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/store/item_record.h"
#include "gui/character/character_view.h"
#include "gui/filter/filter_dialog.h"
#include "gui/main/frm_orv.h"
#include "gui/widgets/editable_combo.h"
#include "gui/widgets/radio_group.h"
#include "gui/widgets/spin_edit.h"
#include "gui/widgets/string_grid.h"
#include "tests/support/choose_by_keys.h"
#include "tests/support/filter_test_items.h"
#include "tests/support/main_window_host.h"

namespace {

// Five item lines with the line end the program itself writes. The plate is picked by nobody, and
// the orb's anti-warrior mark must not keep it from a Mage.
std::string ItemFile() {
    std::string text;
    for (const std::string& item :
         {TestItem("*", "a long sword", {{FieldHR, "2"}, {FieldDR, "3"}}),
          TestItem("*", "a dagger", {{FieldHR, "1"}}),
          TestItem(
              "hold", "a mage orb",
              {{FieldMP, "10"}, {FieldProperties, "anti-warrior"}, {FieldOther, "detect_invis"}}),
          TestItem("finger", "a gold ring", {{FieldST, "1"}, {FieldOther, "Resfire"}}),
          TestItem("body", "a plate", {})})
        text += item + "\r\n";
    return text;
}

// The player's steps, each through the controls.
struct Player {
    MainWindowHost& host;

    // Asked of the host on each call, so no step keeps a view across a restart.
    CharacterView& View() const { return host.Character(); }

    void Rename(const QString& name) const {
        EditableCombo& combo = *View().cbProfile;
        combo.setFocus();
        combo.lineEdit()->selectAll();
        QTest::keyClicks(&combo, name);
        QTest::keyClick(&combo, Qt::Key_Return);
    }

    // One press of Up adds one: from the starting 13, two steps give ST 15 and five give DE 18.
    void Step(SpinEdit& edit, int steps) const {
        edit.setFocus();
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(&edit, Qt::Key_Up);
    }

    // Enter on the slot, "Set Filter" in the dialog as preset, then a double click on the
    // item's row of the item grid. The dialog's class and align choices are handed back.
    void Pick(int slot, const std::string& itemName, int& classChoice, int& alignChoice) const {
        // Slots count from 1 and the rows of sgEquip from 0: a pick for slot 19 is found in row
        // 18.
        QVERIFY(host.StartPick(slot, [&](TfrmFilter& dialog) {
            // Both choices are read before Set Filter is pressed, so they are what the dialog was
            // preset to.
            classChoice = dialog.grpClass->ItemIndex();
            alignChoice = dialog.grpAlign->ItemIndex();
            PressSetFilter(dialog);
        }));
        QVERIFY(!host.InCharacterView());
        const StringGrid& grid = host.ItemGrid();
        // Row 0 holds the headings. The row is searched by name, since filter and sort order
        // decide where an item stands; reaching RowCount means it was filtered out or is missing.
        int row = 1;
        while (row < grid.RowCount() && grid.Cells(FieldName, row) != itemName)
            ++row;
        QVERIFY2(row < grid.RowCount(), itemName.c_str());
        host.DoubleClickItemCell(FieldName, row);
        QVERIFY(host.InCharacterView());
    }
};

QStringList Entries(const QComboBox& combo) {
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i)
        entries << combo.itemText(i);
    return entries;
}

} // namespace

class CharacterWalkTest : public QObject {
    Q_OBJECT
private slots:
    void threeProfilesPickedQuitAndStartedAgain();

private:
    // Not slots, so QTest does not run them as tests of their own. Taking the view as a parameter
    // lets the same checks run before the quit and after the restart.
    void CheckAragorn(const CharacterView& view);
    void CheckGandalf(const CharacterView& view);
    void CheckFrodo(const CharacterView& view);
};

// A Ranger, ST 15 (hit +1, damage +1), with the long sword.
void CharacterWalkTest::CheckAragorn(const CharacterView& view) {
    QCOMPARE(view.cbProfile->currentText(), "Aragorn");
    QCOMPARE(view.cbClass->currentText(), "Ranger");
    QCOMPARE(view.cbAlign->currentText(), "Good");
    QCOMPARE(view.seST->value(), 15);
    QCOMPARE(view.sgEquip->Cells(1, 18), "a long sword");
    QCOMPARE(view.sgEquip->Cells(2, 18), "HR+2 DR+3");
    QCOMPARE(view.lblResultST->text(), "ST=15");
    // The default profile has HR 2; strength 15 adds 1 and the sword 2, which makes 5. DR is 1
    // from strength and 3 from the sword.
    QCOMPARE(view.lblResultHR->text(), "HR=5");
    QCOMPARE(view.lblResultDR->text(), "DR=4");
}

// A Mage of neutral alignment, IN 16, holding the orb.
void CharacterWalkTest::CheckGandalf(const CharacterView& view) {
    QCOMPARE(view.cbProfile->currentText(), "Gandalf");
    QCOMPARE(view.cbClass->currentText(), "Mage");
    QCOMPARE(view.cbAlign->currentText(), "Neutral");
    QCOMPARE(view.seIN->value(), 16);
    QCOMPARE(view.sgEquip->Cells(1, 20), "a mage orb");
    QCOMPARE(view.lblResultIN->text(), "IN=16");
    QCOMPARE(view.lblResultMP->text(), "MP=base+10");
    QCOMPARE(view.lblResultAffects->text(), "detect_invis\n");
}

// A Thief, DE 18, with the gold ring on both fingers: it counts twice, its resistance once.
void CharacterWalkTest::CheckFrodo(const CharacterView& view) {
    QCOMPARE(view.cbProfile->currentText(), "Frodo");
    QCOMPARE(view.cbClass->currentText(), "Thief");
    QCOMPARE(view.cbAlign->currentText(), "Good");
    QCOMPARE(view.seDE->value(), 18);
    QCOMPARE(view.sgEquip->Cells(1, 1), "a gold ring");
    QCOMPARE(view.sgEquip->Cells(1, 2), "a gold ring");
    // 13 at the start and 1 from each ring.
    QCOMPARE(view.lblResultST->text(), "ST=15");
    QCOMPARE(view.lblResultDE->text(), "DE=18");
    QCOMPARE(view.lblResultAffects->text(), "Resfire\n");
}

void CharacterWalkTest::threeProfilesPickedQuitAndStartedAgain() {
    MainWindowHost host;
    host.folder.Write("Orv_Item.txt", ItemFile());
    host.Start();
    const Player player{host};
    QTest::mouseClick(host.frmOrv->btnEquip, Qt::LeftButton);
    QVERIFY(host.InCharacterView());
    CharacterView& view = host.Character();
    // -2 is neither an index nor the -1 of an empty choice, so a Pick that does not reach the
    // dialog shows up in the comparison.
    int classChoice = -2, alignChoice = -2;

    player.Rename("Aragorn");
    ChooseByKeys(*view.cbClass, 6);
    ChooseByKeys(*view.cbAlign, 0);
    player.Step(*view.seST, 2);
    QCOMPARE(view.lblResultHR->text(), "HR=3");
    player.Pick(19, "a long sword", classChoice, alignChoice);
    // The dialog's choices lie one above the combo's indexes: class 6 is preset as 7 and alignment
    // 0 as 1. Gandalf's 0 and 2 become 1 and 3 in the same way.
    QCOMPARE(classChoice, 7);
    QCOMPARE(alignChoice, 1);
    CheckAragorn(view);

    // The new profile becomes the shown one with statistics at 13 again, so the following steps go
    // to Gandalf and leave Aragorn as he is.
    QTest::mouseClick(view.btnNewChar, Qt::LeftButton);
    player.Rename("Gandalf");
    ChooseByKeys(*view.cbClass, 0);
    ChooseByKeys(*view.cbAlign, 2);
    player.Step(*view.seIN, 3);
    player.Pick(21, "a mage orb", classChoice, alignChoice);
    QCOMPARE(classChoice, 1);
    QCOMPARE(alignChoice, 3);
    CheckGandalf(view);

    QTest::mouseClick(view.btnNewChar, Qt::LeftButton);
    player.Rename("Frodo");
    ChooseByKeys(*view.cbClass, 2);
    ChooseByKeys(*view.cbAlign, 0);
    player.Step(*view.seDE, 5);
    player.Pick(2, "a gold ring", classChoice, alignChoice);
    QCOMPARE(view.lblResultST->text(), "ST=14");
    player.Pick(3, "a gold ring", classChoice, alignChoice);
    CheckFrodo(view);

    // During the run the combo keeps the order of creation: Aragorn 0, Gandalf 1, Frodo 2. Frodo
    // is chosen last so that the exit puts him first.
    ChooseByKeys(*view.cbProfile, 0);
    CheckAragorn(view);
    ChooseByKeys(*view.cbProfile, 2);
    CheckFrodo(view);
    host.Quit();
    QVERIFY(host.messages.isEmpty());
    // The bars before an item give its slot. Frodo's two bars leave slot 1 empty and put the rings
    // in 2 and 3, with 24 bars for the rest; the sword has 19 before it and 8 after, the orb 21
    // and 6, 27 in each line.
    QCOMPARE(host.folder.Read("Orv_Char.txt"),
             "Frodo|2|0|13|18|13|13|13|13|13||a gold ring|a gold ring" + std::string(24, '|') +
                 "\r\nAragorn|6|0|15|13|13|13|13|13|13" + std::string(19, '|') + "a long sword" +
                 std::string(8, '|') + "\r\nGandalf|0|2|13|13|13|16|13|13|13" +
                 std::string(21, '|') + "a mage orb" + std::string(6, '|') + "\r\n");

    host.Start();
    QTest::mouseClick(host.frmOrv->btnEquip, Qt::LeftButton);
    CharacterView& again = host.Character();
    // Frodo moved to the front; the other two keep their order. He is also the one shown without a
    // choice.
    QCOMPARE(Entries(*again.cbProfile), (QStringList{"Frodo", "Aragorn", "Gandalf"}));
    CheckFrodo(again);
    ChooseByKeys(*again.cbProfile, 1);
    CheckAragorn(again);
    ChooseByKeys(*again.cbProfile, 2);
    CheckGandalf(again);
}

QTEST_MAIN(CharacterWalkTest)
#include "character_walk_test.moc"
