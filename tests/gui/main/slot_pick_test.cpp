// Picking an item for a wear slot through the real windows: the equipment grid starts the
// pick, the filter dialog opens preset and locked, the item grid lists the candidates and the
// next opening of its cell editor takes one into the slot.

#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/character/equipment_slots.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"
#include "gui/character/character_view.h"
#include "gui/filter/filter_dialog.h"
#include "gui/main/frm_orv.h"
#include "gui/widgets/editable_combo.h"
#include "gui/widgets/radio_group.h"
#include "gui/widgets/string_grid.h"
#include "tests/support/choose_by_keys.h"
#include "tests/support/filter_test_items.h"
#include "tests/support/main_window_host.h"

namespace {

// Weapons sort first: the dagger is row 1 of all items.
const std::vector<std::string> Items = {
    TestItem("finger", "a gold ring", {{FieldST, "1"}}),
    TestItem("*", "a dagger", {{FieldHR, "1"}}),
    TestItem("hold", "a mage orb", {{FieldProperties, "anti-warrior"}}),
    TestItem("body", "a plate", {{FieldLv, "12"}}),
    TestItem("*", "a long sword", {{FieldHR, "2"}, {FieldDR, "3"}}),
};

std::string ItemFile() {
    std::string text;
    for (const std::string& item : Items)
        text += item + "\r\n";
    return text;
}

std::vector<std::string> ListRecords(const ItemList& items) {
    return {items.begin(), items.end()};
}

std::vector<std::string> ShownNames(const StringGrid& grid) {
    std::vector<std::string> names;
    for (int row = 1; row < grid.RowCount(); ++row)
        names.push_back(grid.Cells(FieldName, row));
    return names;
}

// A Warrior of good alignment with nothing worn, and a profile of no class and no alignment.
const char* const Profiles =
    "Conan|3|0|13|13|13|13|13|13|13|\r\nNobody|-1|-1|13|13|13|13|13|13|13|\r\n";

// The four controls that a pick locks, as the dialog shows them.
struct DialogState {
    int classChoice = -2;
    int alignChoice = -2;
    bool typeChecked = false;
    QString typeEntry;
    std::vector<bool> enabled;
};

DialogState StateOf(const TfrmFilter& dialog) {
    return {dialog.grpClass->ItemIndex(),
            dialog.grpAlign->ItemIndex(),
            dialog.chkWear->isChecked(),
            dialog.cbWear->currentText(),
            {dialog.grpClass->isEnabled(), dialog.grpAlign->isEnabled(),
             dialog.chkWear->isEnabled(), dialog.cbWear->isEnabled()}};
}

bool AllUnlocked(const TfrmFilter& dialog) {
    return StateOf(dialog).enabled == std::vector<bool>{true, true, true, true};
}

// A started window in the character view, showing the first profile.
struct PickWindow : MainWindowHost {
    explicit PickWindow(const std::string& profiles = Profiles) {
        folder.Write("Orv_Item.txt", ItemFile());
        folder.Write("Orv_Char.txt", profiles);
        Start();
        frmOrv->btnEquipClick();
    }
};

} // namespace

class SlotPickTest : public QObject {
    Q_OBJECT
private slots:
    void enterPresetsAndLocks_data();
    void enterPresetsAndLocks();
    void withoutClassOrAlignTheGroupsStayAsTheyWere();
    void classRulesOfTheDialogApply_data();
    void classRulesOfTheDialogApply();
    void doubleClickOnASlotNameStartsAPick();
    void setFilterThenDoubleClickFillsTheSlot();
    void everyOpeningOfTheEditorCompletesThePick_data();
    void everyOpeningOfTheEditorCompletesThePick();
    void noMatchEmptiesTheSlot();
    void cancelFilterAbandonsThePick();
    void pickGoesToTheSlotAndProfileShownWhenItCompletes();
    void enterSetsTheFilterAfterAnEarlierCancel();
    void pendingPickSaysWhatItWaitsFor();
};

// Cancel leaves the focus on its button, where the next opening starts; Enter still sets the
// filter there.
void SlotPickTest::enterSetsTheFilterAfterAnEarlierCancel() {
    PickWindow w;
    QVERIFY(w.StartPick(19, [](TfrmFilter& dialog) {
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    }));
    QVERIFY(w.InCharacterView());
    QVERIFY(w.StartPick(19, [&](TfrmFilter& dialog) {
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    }));
    QVERIFY(!w.InCharacterView());
    QVERIFY(w.frmOrv->itemView->SlotPickPending);
}

void SlotPickTest::pendingPickSaysWhatItWaitsFor() {
    PickWindow w;
    QVERIFY(w.StartPick(19, PressSetFilter));
    QLabel& pick = *w.frmOrv->itemView->lblPick;
    QVERIFY(pick.isVisible());
    QCOMPARE(pick.text(), "Choose the item for the " +
                              QString::fromLatin1(EquipmentSlots[18].data(),
                                                  qsizetype(EquipmentSlots[18].size())) +
                              " slot: double-click it, or Cancel Filter");
    QVERIFY(w.frmOrv->itemView->btnShowAll->isVisible());
    w.DoubleClickItemCell(FieldName, 1);
    QVERIFY(w.InCharacterView());
    w.frmOrv->btnEquipClick();
    QVERIFY(pick.isHidden());
    QVERIFY(w.frmOrv->itemView->btnShowAll->isVisible()); // the filter's rows are still shown
    w.frmOrv->itemView->btnShowAll->click();
    QVERIFY(w.frmOrv->itemView->btnShowAll->isHidden());
}

void SlotPickTest::enterPresetsAndLocks_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("entry");
    QTest::newRow("wield") << 19 << "* (weapon)";
    QTest::newRow("dual wield") << 20 << "* (weapon)";
    QTest::newRow("hold") << 21 << "hold";
    QTest::newRow("first finger") << 2 << "finger";
    QTest::newRow("second finger") << 3 << "finger";
    QTest::newRow("light") << 1 << "light";
    QTest::newRow("second ankle") << 27 << "ankle";
}

// After "Cancel" the window stays in the character view, the slot and the profile as they
// were, and the presets stay locked.
void SlotPickTest::enterPresetsAndLocks() {
    QFETCH(int, slot);
    QFETCH(QString, entry);
    PickWindow w;
    DialogState shown;
    QVERIFY(w.StartPick(slot, [&](TfrmFilter& dialog) {
        shown = StateOf(dialog);
        PressCancel(dialog);
    }));
    QCOMPARE(shown.classChoice, 4); // Warrior, after "(any)"
    QCOMPARE(shown.alignChoice, 1); // Good
    QVERIFY(shown.typeChecked);
    QCOMPARE(shown.typeEntry, entry);
    QCOMPARE(shown.enabled, (std::vector<bool>{false, false, false, false}));

    QVERIFY(w.InCharacterView());
    QVERIFY(!w.frmOrv->itemView->SlotPickPending);
    QCOMPARE(w.Character().sgEquip->Cells(1, slot - 1), "");
    QCOMPARE(w.frmOrv->Profiles->at(0), "Conan|3|0|13|13|13|13|13|13|13|");
    QCOMPARE(StateOf(*w.frmOrv->frmFilter).enabled, shown.enabled);
    QCOMPARE(w.ItemGrid().RowCount(), 6);
}

// The groups keep the choices they had; after a cancelled pick of the Warrior they keep its
// choices, still locked, until the window shows the item view.
void SlotPickTest::withoutClassOrAlignTheGroupsStayAsTheyWere() {
    PickWindow w;
    TfrmFilter& dialog = *w.frmOrv->frmFilter;
    dialog.grpClass->SetItemIndex(2);
    dialog.grpAlign->SetItemIndex(3);
    ChooseByKeys(*w.Character().cbProfile, 1);
    DialogState shown;
    QVERIFY(w.StartPick(8, [&](TfrmFilter& d) {
        shown = StateOf(d);
        PressCancel(d);
    }));
    QCOMPARE(shown.classChoice, 2);
    QCOMPARE(shown.alignChoice, 3);
    QCOMPARE(shown.typeEntry, "head");
    QCOMPARE(shown.enabled, (std::vector<bool>{true, true, false, false}));

    ChooseByKeys(*w.Character().cbProfile, 0);
    QVERIFY(w.StartPick(8, PressCancel));
    ChooseByKeys(*w.Character().cbProfile, 1);
    QVERIFY(w.StartPick(4, [&](TfrmFilter& d) {
        shown = StateOf(d);
        PressCancel(d);
    }));
    QCOMPARE(shown.classChoice, 4);
    QCOMPARE(shown.alignChoice, 1);
    QCOMPARE(shown.typeEntry, "neck");
    QCOMPARE(shown.enabled, (std::vector<bool>{false, false, false, false}));

    w.frmOrv->btnEquipClick();
    QVERIFY(AllUnlocked(dialog));
}

void SlotPickTest::classRulesOfTheDialogApply_data() {
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("dialogClass");
    QTest::addColumn<int>("dialogAlign");
    QTest::addColumn<int>("shownAlign");
    QTest::addColumn<int>("filteredAlign");
    QTest::newRow("Paladin without alignment") << "P|8|-1" << -1 << 2 << 1 << 1;
    QTest::newRow("Paladin without alignment, dialog at Paladin already")
        << "P|8|-1" << 9 << 2 << 2 << 2;
    QTest::newRow("Paladin of evil alignment") << "P|8|1" << -1 << -1 << 2 << 2;
    QTest::newRow("Nephandi of good alignment") << "N|9|0" << -1 << -1 << 1 << 2;
}

// A Paladin class choice brings "Good" unless the dialog had it already; the profile's
// alignment, set after the class, overrides it; "Set Filter" makes a Nephandi evil.
void SlotPickTest::classRulesOfTheDialogApply() {
    QFETCH(QString, profile);
    QFETCH(int, dialogClass);
    QFETCH(int, dialogAlign);
    QFETCH(int, shownAlign);
    QFETCH(int, filteredAlign);
    PickWindow w(profile.toStdString() + "|13|13|13|13|13|13|13|\r\n");
    TfrmFilter& dialog = *w.frmOrv->frmFilter;
    if (dialogClass != -1)
        dialog.grpClass->SetItemIndex(dialogClass);
    if (dialogAlign != -1)
        dialog.grpAlign->SetItemIndex(dialogAlign);
    int alignWhenShown = -2;
    QVERIFY(w.StartPick(6, [&](TfrmFilter& d) {
        alignWhenShown = d.grpAlign->ItemIndex();
        PressSetFilter(d);
    }));
    QCOMPARE(alignWhenShown, shownAlign);
    QCOMPARE(dialog.grpAlign->ItemIndex(), filteredAlign);
    QVERIFY(w.frmOrv->itemView->SlotPickPending);
}

void SlotPickTest::doubleClickOnASlotNameStartsAPick() {
    PickWindow w;
    QString entry;
    QTimer::singleShot(0, w.frmOrv->frmFilter, [&] {
        entry = w.frmOrv->frmFilter->cbWear->currentText();
        PressCancel(*w.frmOrv->frmFilter);
    });
    QHeaderView& slotNames = *w.Character().sgEquip->verticalHeader();
    const QPoint hold(10, slotNames.sectionViewportPosition(20) + 8);
    QTest::mouseClick(slotNames.viewport(), Qt::LeftButton, {}, hold);
    QTest::mouseDClick(slotNames.viewport(), Qt::LeftButton, {}, hold);
    QCOMPARE(entry, "hold");
    QCOMPARE(w.Character().sgEquip->Row(), 20);
}

// The item grid shows the weapons a Warrior may use; the double click takes the sword into the
// slot and returns with the totals, no item edited and the grid's cells as they were.
void SlotPickTest::setFilterThenDoubleClickFillsTheSlot() {
    PickWindow w;
    QVERIFY(w.StartPick(19, PressSetFilter));
    QVERIFY(!w.InCharacterView());
    QVERIFY(w.ItemGrid().isVisible());
    QCOMPARE(w.frmOrv->btnEquip->text(), "Character");
    QCOMPARE(ShownNames(w.ItemGrid()), (std::vector<std::string>{"a dagger", "a long sword"}));
    QCOMPARE(w.frmOrv->itemView->lblFilter->text(), "2 items filtered");
    QVERIFY(w.frmOrv->itemView->SlotPickPending);
    QVERIFY(AllUnlocked(*w.frmOrv->frmFilter));
    QCOMPARE(w.frmOrv->focusWidget(), &w.ItemGrid());
    const std::vector<std::string> listBefore = ListRecords(*w.frmOrv->Items);

    w.DoubleClickItemCell(FieldLv, 2);

    QVERIFY(w.InCharacterView());
    QCOMPARE(w.frmOrv->btnEquip->text(), "Items");
    QCOMPARE(w.frmOrv->focusWidget(), w.Character().sgEquip);
    QCOMPARE(w.Character().sgEquip->Row(), 18);
    QCOMPARE(w.Character().sgEquip->Cells(1, 18), "a long sword");
    QCOMPARE(w.Character().sgEquip->Cells(2, 18), "HR+2 DR+3");
    QCOMPARE(w.Character().lblResultHR->text(), "HR=4");
    QCOMPARE(w.Character().lblResultDR->text(), "DR=3");
    QCOMPARE(w.frmOrv->Profiles->at(0), "Conan|3|0|13|13|13|13|13|13|13" + std::string(19, '|') +
                                            "a long sword" + std::string(8, '|'));
    QVERIFY(!w.frmOrv->itemView->SlotPickPending);
    QCOMPARE(ListRecords(*w.frmOrv->Items), listBefore);
    QVERIFY(!w.ItemGrid().EditorMode());
    QCOMPARE(w.ItemGrid().Cells(FieldLv, 2), "");
    QCOMPARE(ShownNames(w.ItemGrid()), (std::vector<std::string>{"a dagger", "a long sword"}));
    QVERIFY(w.messages.isEmpty());
}

void SlotPickTest::everyOpeningOfTheEditorCompletesThePick_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("key");
    QTest::newRow("F2 on the name") << int(FieldName) << int(Qt::Key_F2);
    QTest::newRow("Enter on the type") << int(FieldType) << int(Qt::Key_Return);
    QTest::newRow("a typed character on the properties") << int(FieldProperties) << int(Qt::Key_X);
    QTest::newRow("F2 on the properties") << int(FieldProperties) << int(Qt::Key_F2);
    QTest::newRow("double click on the properties") << int(FieldProperties) << 0;
}

// Also where editing would otherwise do nothing or show the properties dialog.
void SlotPickTest::everyOpeningOfTheEditorCompletesThePick() {
    QFETCH(int, col);
    QFETCH(int, key);
    PickWindow w;
    QVERIFY(w.StartPick(2, PressSetFilter));
    QCOMPARE(ShownNames(w.ItemGrid()), (std::vector<std::string>{"a gold ring"}));
    const std::vector<std::string> listBefore = ListRecords(*w.frmOrv->Items);
    const std::string cellBefore = w.ItemGrid().Cells(col, 1);
    bool dialogOpened = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogOpened = true;
            static_cast<QDialog*>(modal)->reject();
        }
    });
    if (key == 0) {
        w.DoubleClickItemCell(col, 1);
    } else {
        w.ItemGrid().SetCurrentCell(col, 1);
        QTest::keyClick(&w.ItemGrid(), Qt::Key(key));
    }
    QVERIFY(!dialogOpened);
    QCOMPARE(w.Character().sgEquip->Cells(1, 1), "a gold ring");
    QVERIFY(w.InCharacterView());
    QCOMPARE(w.ItemGrid().Cells(col, 1), cellBefore);
    QVERIFY(!w.ItemGrid().EditorMode());
    QCOMPARE(ListRecords(*w.frmOrv->Items), listBefore);
}

// The grid holds one empty row when nothing matches; taking it empties the slot.
void SlotPickTest::noMatchEmptiesTheSlot() {
    PickWindow w;
    w.Character().sgEquip->SetRow(18);
    w.Character().PutItemInCurrentSlot("a dagger");
    QVERIFY(w.StartPick(19, [](TfrmFilter& d) {
        d.chkName->setChecked(true);
        d.edtName->setText("axe");
        PressSetFilter(d);
    }));
    QCOMPARE(w.ItemGrid().RowCount(), 2);
    QCOMPARE(w.frmOrv->itemView->lblFilter->text(), "0 items filtered");
    w.DoubleClickItemCell(FieldName, 1);
    QVERIFY(w.InCharacterView());
    QCOMPARE(w.Character().sgEquip->Cells(1, 18), "");
    QCOMPARE(w.frmOrv->Profiles->at(0), "Conan|3|0|13|13|13|13|13|13|13" + std::string(27, '|'));
}

// "Cancel Filter" shows all items and ends the pick; the next edit edits the item.
void SlotPickTest::cancelFilterAbandonsThePick() {
    PickWindow w;
    QVERIFY(w.StartPick(19, PressSetFilter));
    QTest::mouseClick(w.frmOrv->itemView->btnShowAll, Qt::LeftButton);
    QVERIFY(!w.frmOrv->itemView->SlotPickPending);
    QCOMPARE(w.ItemGrid().RowCount(), 6);

    StringGrid& grid = w.ItemGrid();
    grid.setFocus();
    grid.SetCurrentCell(FieldLv, 1);
    QTest::keyClick(&grid, Qt::Key_F2);
    QWidget* editor = grid.indexWidget(grid.currentIndex());
    QVERIFY(editor);
    QTest::keyClicks(editor, "7");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(GetField(w.frmOrv->Items->At(w.frmOrv->Items->FindItem("*", "a dagger")), FieldLv),
                 "7");
    QVERIFY(!w.InCharacterView());
    QCOMPARE(w.Character().sgEquip->Cells(1, 18), "");
    QCOMPARE(w.frmOrv->Profiles->at(0), "Conan|3|0|13|13|13|13|13|13|13|");
}

// The pick survives a trip to the character view, where another profile and slot 5 are chosen;
// it fills that slot of that profile.
void SlotPickTest::pickGoesToTheSlotAndProfileShownWhenItCompletes() {
    PickWindow w;
    QVERIFY(w.StartPick(19, PressSetFilter));
    QTest::mouseClick(w.frmOrv->btnEquip, Qt::LeftButton);
    QVERIFY(w.InCharacterView());
    ChooseByKeys(*w.Character().cbProfile, 1);
    StringGrid& equip = *w.Character().sgEquip;
    QTest::mouseClick(equip.viewport(), Qt::LeftButton, {},
                      equip.visualRect(equip.model()->index(4, 0)).center());
    QCOMPARE(equip.Row(), 4);
    QTest::mouseClick(w.frmOrv->btnEquip, Qt::LeftButton);
    QVERIFY(w.frmOrv->itemView->SlotPickPending);

    w.ItemGrid().setFocus();
    w.ItemGrid().SetCurrentCell(FieldWgt, 1);
    QTest::keyClick(&w.ItemGrid(), Qt::Key_F2);

    QVERIFY(w.InCharacterView());
    QCOMPARE(equip.Row(), 4);
    QCOMPARE(equip.Cells(1, 4), "a dagger");
    QCOMPARE(equip.Cells(2, 4), "?"); // a weapon is no neck item
    QCOMPARE(equip.Cells(1, 18), "");
    QCOMPARE(w.frmOrv->Profiles->at(0), "Conan|3|0|13|13|13|13|13|13|13|");
    QCOMPARE(w.frmOrv->Profiles->at(1), "Nobody|-1|-1|13|13|13|13|13|13|13" + std::string(5, '|') +
                                            "a dagger" + std::string(22, '|'));
}

QTEST_MAIN(SlotPickTest)
#include "slot_pick_test.moc"
