// The character view's controls as created, the equipment grid, and the totals it shows.

#include "gui/character/character_view.h"

#include <string>

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/store/item_record.h"
#include "gui/widgets/editable_combo.h"
#include "gui/widgets/spin_edit.h"
#include "gui/widgets/string_grid.h"
#include "tests/support/character_view_host.h"
#include "tests/support/filter_test_items.h"

namespace {

// Every number its own, so that each total shows in its own label.
const std::string Ring =
    TestItem("finger", "a ring",
             {{FieldHR, "1"},
              {FieldDR, "2"},
              {FieldHP, "10"},
              {FieldMP, "5"},
              {FieldST, "1"},
              {FieldDE, "2"},
              {FieldCO, "3"},
              {FieldIN, "4"},
              {FieldWI, "5"},
              {FieldLK, "6"},
              {FieldCH, "7"},
              {FieldOther, "SvSp-1 SvBr+2 SvPo-3 SvPa+4 SvRo-5 Resfire sanctuary"}});
const std::string Sword = TestItem("*", "a sword", {{FieldHR, "3"}, {FieldOther, "Immcharm"}});

// A profile of no class, all statistics 13, wearing the ring on both fingers and the sword.
std::string RingsAndSword() {
    // Ten fields come before the slots. The light is empty and the rings fill rows 1 and 2; the 15
    // bars and the one before the sword lead 16 rows on, to row 18, "wield". Eight more bars reach
    // row 26, which completes the 27 slots.
    return "Hero|-1|-1|13|13|13|13|13|13|13||a ring|a ring" + std::string(15, '|') + "|a sword" +
           std::string(8, '|');
}

// The expected lists in this test follow this order of labels, with HP and MP last, so a label
// moved here must be moved in them too.
QStringList ResultTexts(const CharacterView& view) {
    QStringList texts;
    for (const QLabel* label :
         {view.lblResultST, view.lblResultDE, view.lblResultCO, view.lblResultIN, view.lblResultWI,
          view.lblResultLK, view.lblResultCH, view.lblResultHR, view.lblResultDR,
          view.lblResultSvSp, view.lblResultSvBr, view.lblResultSvPo, view.lblResultSvPa,
          view.lblResultSvRo, view.lblResultHP, view.lblResultMP})
        texts << label->text();
    return texts;
}

// The totals at all statistics 13 without items. HR is 2 even so, which has to be taken into
// account when the sums with items are checked.
const QStringList NothingWorn = {"ST=13",  "DE=13",  "CO=13",     "IN=13",    "WI=13",  "LK=13",
                                 "CH=13",  "HR=2",   "DR=0",      "SvSp+0",   "SvBr+0", "SvPo+0",
                                 "SvPa+0", "SvRo+0", "HP=base+0", "MP=base+0"};

} // namespace

// QTest runs the private slots as tests in the order of their declaration; a slot ending in _data
// is not a test but supplies the rows for the one it is named after.
class CharacterViewTest : public QObject {
    Q_OBJECT
private slots:
    void controlsAsCreated();
    void equipGridSetUp();
    void totalsOfTheShownProfile();
    void classStatsAndSlotsRecompute();
    void alignmentStoresAndKeepsTheTotals();
    void backspaceOrDeleteEmptiesTheSlot_data();
    void backspaceOrDeleteEmptiesTheSlot();
    void anyButtonSelectsTheRowUnderThePointer();
};

// The host is not started here, so these are the values the view has before any profile is loaded,
// such as index -1 for no class and no alignment.
void CharacterViewTest::controlsAsCreated() {
    CharacterViewHost host;
    const CharacterView& view = *host.view;
    QCOMPARE(view.lblClass->text(), "Class");
    QCOMPARE(view.lblAlign->text(), "Align");
    QCOMPARE(view.cbClass->count(), 10);
    QCOMPARE(view.cbClass->itemText(0), "Mage");
    QCOMPARE(view.cbClass->itemText(9), "Nephandi");
    QCOMPARE(view.cbAlign->count(), 3);
    QCOMPARE(view.cbAlign->itemText(2), "Neutral");
    QCOMPARE(view.cbClass->currentIndex(), -1);
    QCOMPARE(view.cbAlign->currentIndex(), -1);
    QVERIFY(!view.cbClass->isEditable());
    QVERIFY(!view.cbAlign->isEditable());

    QCOMPARE(view.grpBaseStats->title(), "Base stats");
    QStringList statLabels;
    // findChildren gives the labels in the order in which the group box holds its children, so the
    // comparison checks their order as well as their texts.
    for (const QLabel* label : view.grpBaseStats->findChildren<QLabel*>())
        statLabels << label->text();
    QCOMPARE(statLabels, (QStringList{"ST", "DE", "CO", "IN", "WI", "LK", "CH"}));
    for (const SpinEdit* edit :
         {view.seST, view.seDE, view.seCO, view.seIN, view.seWI, view.seLK, view.seCH}) {
        QCOMPARE(edit->minimum(), 3);
        // The upper limits matter beyond typing: a record with ST 24 or DE 19 is shown as 23 or 18
        // when it is loaded.
        QCOMPARE(edit->maximum(), edit == view.seST ? 23 : 18);
        QCOMPARE(edit->singleStep(), 1);
        QCOMPARE(edit->value(), 13);
    }

    QCOMPARE(view.lblProfile->text(), "Profile");
    QVERIFY(view.cbProfile->isEditable());
    // Qt gives an editable combo a completer by default. It would extend a typed profile name to
    // that of an existing entry, so a new name that begins like an old one could not be typed as
    // it stands.
    QVERIFY(!view.cbProfile->completer());
    QCOMPARE(view.cbProfile->currentText(), "(no name)");
    QCOMPARE(view.btnNewChar->text(), "New");
    QCOMPARE(view.btnDelChar->text(), "Delete");

    QCOMPARE(view.lblResult1->text(), "Resulting stats");
    QVERIFY(view.lblResult1->font().bold());
    QVERIFY(view.lblResult1->font().underline());
    QCOMPARE(view.lblResultAffects->size(), QSize(105, 257));
    // Distances between labels are compared rather than positions, so the block of results may
    // move as a whole: both rows have the same column spacing, and the lines are 16 pixels apart.
    QCOMPARE(view.lblResultHR->x() - view.lblResultST->x(),
             view.lblResultDR->x() - view.lblResultDE->x());
    QCOMPARE(view.lblResultDE->y() - view.lblResultST->y(), 16);
    QCOMPARE(view.lblResultHR->y(), view.lblResultST->y());
    QVERIFY(view.lblResultAffects->y() > view.lblResultMP->y());
}

void CharacterViewTest::equipGridSetUp() {
    CharacterViewHost host;
    const StringGrid& grid = *host.view->sgEquip;
    QCOMPARE(grid.ColCount(), 3);
    QCOMPARE(grid.RowCount(), 27);
    QCOMPARE(grid.FixedCols(), 1);
    QCOMPARE(grid.FixedRows(), 0);
    const QStringList slotNames = {
        "light", "finger",     "finger", "neck",   "neck",  "body",  "body",  "head",  "legs",
        "feet",  "hands",      "arms",   "shield", "about", "about", "waist", "wrist", "wrist",
        "wield", "dual wield", "hold",   "ears",   "eyes",  "back",  "face",  "ankle", "ankle"};
    // Column 0 is the fixed one and holds the slot names. Several names occur twice, such as
    // "finger" in rows 1 and 2, so a slot is identified by its row and not by its name.
    for (int row = 0; row < 27; ++row)
        QCOMPARE(QString::fromStdString(grid.Cells(0, row)), slotNames[row]);
    QCOMPARE(grid.ColWidths(0), 64);
    QCOMPARE(grid.ColWidths(1), (grid.width() - 64) / 3);
    // The last column takes what the division leaves over, so the three columns fill the width
    // exactly. At a width of 365, 301 / 3 gives 100 for column 1 and 201 remain for column 2.
    QCOMPARE(grid.ColWidths(2), grid.width() - 64 - grid.ColWidths(1));
    QCOMPARE(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// The ring counts twice, its resistance once; the sword is found under "*" in "wield".
void CharacterViewTest::totalsOfTheShownProfile() {
    // The empty default profile comes first, because Start shows profile 0; the test can then see
    // the totals change from nothing worn to the full set.
    CharacterViewHost host({DefaultProfileRecord, RingsAndSword()});
    host.items.AddAll({Ring, Sword});
    host.Start();
    QCOMPARE(ResultTexts(*host.view), NothingWorn);
    QCOMPARE(host.view->lblResultAffects->text(), "");
    for (int row = 0; row < 27; ++row)
        QCOMPARE(host.view->sgEquip->Cells(2, row), "");

    host.view->LoadProfile(1);
    // Each ring bonus counts twice: ST 13 + 2 = 15 and CO 13 + 6 = 19. Without a class the limit
    // is 20, so IN 13 + 8 is shown as 20 with the uncapped 21 in brackets. The items give HR 1 + 1
    // + 3 = 5 and DR 2 + 2 = 4; the strength of 15 brings the remaining 3 and 1.
    QCOMPARE(ResultTexts(*host.view),
             (QStringList{"ST=15", "DE=17", "CO=19", "IN=20(21)", "WI=20(23)", "LK=20(25)",
                          "CH=20(27)", "HR=8", "DR=5", "SvSp-2", "SvBr+4", "SvPo-6", "SvPa+8",
                          "SvRo-10", "HP=base+20", "MP=base+10"}));
    // An effect is listed once even if two worn items have it, each on a line of its own. The
    // order is not that of the slots: the sword's Immcharm stands between the two effects of the
    // ring.
    QCOMPARE(host.view->lblResultAffects->text(), "Resfire\nImmcharm\nsanctuary\n");
    const std::string ringBonus = "HR+1 DR+2 HP+10 MP+5 ST+1 DE+2 CO+3 IN+4 WI+5 LK+6 CH+7 "
                                  "SvSp-1 SvBr+2 SvPo-3 SvPa+4 SvRo-5 Resfire sanctuary";
    QCOMPARE(host.view->sgEquip->Cells(2, 1), ringBonus);
    QCOMPARE(host.view->sgEquip->Cells(2, 2), ringBonus);
    QCOMPARE(host.view->sgEquip->Cells(2, 18), "HR+3 Immcharm");
    QCOMPARE(host.view->sgEquip->Cells(2, 0), "");
}

// ST goes from 15 to 16 with the arrow, and to a limit of 25 for a warrior.
void CharacterViewTest::classStatsAndSlotsRecompute() {
    CharacterViewHost host({RingsAndSword()});
    host.items.AddAll({Ring, Sword});
    host.Start();
    // The view has to be visible for the focus changes and key presses below to work as they do
    // for a user.
    host.Show();
    CharacterView& view = *host.view;
    // The arrow raises the base ST from 13 to 14, and the two rings add 2.
    QTest::keyClick(view.seST, Qt::Key_Up);
    QCOMPARE(view.lblResultST->text(), "ST=16");
    QCOMPARE(view.lblResultDR->text(), "DR=6"); // strength 16: damage bonus 2
    ChooseByKeys(*view.cbClass, 1);             // Cleric: WI up to 25
    // WI is 13 + 5 + 5 = 23. Without a class it was cut to 20; the Cleric's limit of 25 leaves it
    // whole, so the brackets go.
    QCOMPARE(view.lblResultWI->text(), "WI=23");
    view.sgEquip->setFocus();
    view.sgEquip->SetRow(18);
    // Emptying the slot takes away the sword's HR 3, from 8 to 5, and Immcharm, which no other
    // worn item has. The effects of the rings stay.
    QTest::keyClick(view.sgEquip, Qt::Key_Delete);
    QCOMPARE(view.lblResultHR->text(), "HR=5");
    QCOMPARE(view.lblResultAffects->text(), "Resfire\nsanctuary\n");
    QCOMPARE(view.sgEquip->Cells(2, 18), "");
}

// The alignment is no input of the totals: a slot whose item came into the list meanwhile still
// shows "?" until the next recalculation.
void CharacterViewTest::alignmentStoresAndKeepsTheTotals() {
    CharacterViewHost host({RingsAndSword()});
    host.items.Add(Ring);
    host.Start();
    host.Show();
    // A name that is not in the item list is shown as "?" instead of a bonus text.
    QCOMPARE(host.view->sgEquip->Cells(2, 18), "?");
    host.items.Add(Sword);
    ChooseByKeys(*host.view->cbAlign, 2);
    // The alignment is the third field and must be in the record at once, even though the totals
    // are not recalculated.
    QVERIFY(host.profiles[0].starts_with("Hero|-1|2|13|"));
    QCOMPARE(host.view->sgEquip->Cells(2, 18), "?");
    // Choosing a class does recalculate, and only then is the sword looked up again and found.
    ChooseByKeys(*host.view->cbClass, 0);
    QCOMPARE(host.view->sgEquip->Cells(2, 18), "HR+3 Immcharm");
}

// The slotFields column is the part of the stored record after the statistics: one bar before each
// of the 27 slots. The rows name three slots themselves, and rest supplies the bars of the other
// 24.
void CharacterViewTest::backspaceOrDeleteEmptiesTheSlot_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("slotFields");
    QTest::addColumn<QString>("st");
    const QString rest(24, '|');
    QTest::newRow("Backspace on a ring")
        << int(Qt::Key_Backspace) << 1 << "|||a ring" + rest << "ST=14";
    QTest::newRow("Delete on a ring") << int(Qt::Key_Delete) << 2 << "||a ring|" + rest << "ST=14";
    // With nothing to remove both rings still count, ST 13 + 2 = 15, but the key stores the record
    // all the same: the short one given by the test comes back with its 27 slots.
    QTest::newRow("Delete on an empty slot")
        << int(Qt::Key_Delete) << 0 << "||a ring|a ring" + rest << "ST=15";
}

void CharacterViewTest::backspaceOrDeleteEmptiesTheSlot() {
    QFETCH(int, key);
    QFETCH(int, row);
    QFETCH(QString, slotFields);
    QFETCH(QString, st);
    CharacterViewHost host({"Hero|-1|-1|13|13|13|13|13|13|13||a ring|a ring"});
    host.items.Add(Ring);
    host.Start();
    host.Show();
    host.view->sgEquip->SetRow(row);
    QTest::keyClick(host.view->sgEquip, Qt::Key(key));

    QCOMPARE(host.view->sgEquip->Cells(1, row), "");
    QCOMPARE(host.view->sgEquip->Cells(2, row), "");
    // The selection must stay on the emptied row, so that the next key or item goes to the same
    // slot.
    QCOMPARE(host.view->sgEquip->Row(), row);
    QCOMPARE(QString::fromStdString(host.profiles[0]),
             "Hero|-1|-1|13|13|13|13|13|13|13" + slotFields);
    QCOMPARE(host.view->lblResultST->text(), st);
}

// A right or middle click selects the row like a left click, on the slot name too; a press
// below the last row selects nothing.
void CharacterViewTest::anyButtonSelectsTheRowUnderThePointer() {
    CharacterViewHost host;
    host.Start();
    host.Show();
    StringGrid& grid = *host.view->sgEquip;
    grid.resize(grid.width(), 500); // room below the last row
    // The slot names are drawn by the vertical header, a widget with a viewport of its own, so
    // clicks on a name do not pass through the grid's viewport and need a test of their own.
    QHeaderView& slotNames = *grid.verticalHeader();
    QTest::mouseClick(slotNames.viewport(), Qt::RightButton, {},
                      QPoint(10, slotNames.sectionViewportPosition(4) + 8));
    QCOMPARE(grid.Row(), 4);
    QTest::mouseClick(grid.viewport(), Qt::MiddleButton, {},
                      grid.visualRect(grid.model()->index(7, 1)).center());
    QCOMPARE(grid.Row(), 7);
    grid.SetRow(26);
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {},
                      grid.visualRect(grid.model()->index(20, 0)).center());
    QCOMPARE(grid.Row(), 20);
    const QRect last = grid.visualRect(grid.model()->index(26, 0));
    // Makes sure that there is room below the last row; otherwise the next two clicks would miss
    // the viewport and the test would prove nothing.
    QVERIFY(last.bottom() + 2 < grid.viewport()->height());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(10, last.bottom() + 2));
    QTest::mouseClick(slotNames.viewport(), Qt::LeftButton, {}, QPoint(10, last.bottom() + 2));
    QCOMPARE(grid.Row(), 20);
    // Qt keeps the current row and the selection apart, so a click on the empty area could clear
    // the selection and leave Row() at 20. Both are checked.
    QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);
}

// Supplies main with an application object for the widgets. The moc output is included below
// because a class with Q_OBJECT that is defined in a .cpp file needs its generated code in the
// same file.
QTEST_MAIN(CharacterViewTest)
#include "character_view_test.moc"
