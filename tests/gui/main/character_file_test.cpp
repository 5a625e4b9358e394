// The character file through the main window: read at start-up into the character view,
// written at exit with the profile shown last first.

#include <string>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "gui/character/character_view.h"
#include "gui/main/frm_orv.h"
#include "gui/widgets/editable_combo.h"
#include "gui/widgets/spin_edit.h"
#include "gui/widgets/string_grid.h"
#include "tests/support/choose_by_keys.h"
#include "tests/support/main_window_host.h"

namespace {

// Each bar stands before one slot, so 27 bars give 27 empty item names. After the ten fields of
// name, class, alignment and seven statistics they bring a line to 37 fields.
const std::string AllEmptySlots(27, '|');

// The alignment is fixed at 0 and the statistics at 13; the line end is left to the caller.
// ProfileLine("b", 1) gives b|1|0|13|13|13|13|13|13|13 and then the 27 bars.
std::string ProfileLine(const std::string& name, int classIndex) {
    return name + "|" + std::to_string(classIndex) + "|0|13|13|13|13|13|13|13" + AllEmptySlots;
}

} // namespace

class CharacterFileTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartWithoutACharacterFile();
    void exitPutsTheShownProfileFirst_data();
    void exitPutsTheShownProfileFirst();
    void blankLineIsAProfile();
    void nameBeingTypedAtExitIsKept();
    void blanksAroundANameAreStoredAndReadBackTrimmed();
};

// One default profile; a first change gives its line all 37 fields.
void CharacterFileTest::firstStartWithoutACharacterFile() {
    MainWindowHost host;
    host.Start();
    CharacterView& view = host.Character();
    QCOMPARE(view.cbProfile->count(), 1);
    QCOMPARE(view.cbProfile->currentText(), "(no name)");
    QCOMPARE(view.cbClass->currentIndex(), -1);
    QCOMPARE(view.cbAlign->currentIndex(), -1);
    QCOMPARE(view.seST->value(), 13);
    QCOMPARE(view.seCH->value(), 13);
    for (int row = 0; row < 27; ++row)
        QCOMPARE(view.sgEquip->Cells(1, row), "");
    QCOMPARE(view.lblResultHR->text(), "HR=2");
    QCOMPARE(view.lblResultMP->text(), "MP=base+0");
    host.Quit();
    // A run without a change writes the default line in its short form, with one bar after the
    // last statistic instead of 27.
    QCOMPARE(host.folder.Read("Orv_Char.txt"), "(no name)|-1|-1|13|13|13|13|13|13|13|\r\n");

    host.Start();
    host.frmOrv->btnEquipClick();
    ChooseByKeys(*host.Character().cbAlign, 0);
    host.Quit();
    QCOMPARE(host.folder.Read("Orv_Char.txt"),
             "(no name)|-1|0|13|13|13|13|13|13|13" + AllEmptySlots + "\r\n");
    QVERIFY(host.messages.isEmpty());
}

void CharacterFileTest::exitPutsTheShownProfileFirst_data() {
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("order");
    QTest::newRow("the third of five") << 2 << "c a b d e";
    QTest::newRow("the first") << 0 << "a b c d e";
    QTest::newRow("the last") << 4 << "e a b c d";
}

// The next start shows the profile shown last.
void CharacterFileTest::exitPutsTheShownProfileFirst() {
    QFETCH(int, shown);
    QFETCH(QString, order);
    MainWindowHost host;
    std::string file;
    // Profiles a to e get classes 0 to 4, so the class index tells which profile a line was,
    // wherever it ends up.
    for (int i = 0; i < 5; ++i)
        file += ProfileLine(std::string(1, char('a' + i)), i) + "\r\n";
    host.folder.Write("Orv_Char.txt", file);
    host.Start();
    host.frmOrv->btnEquipClick();
    ChooseByKeys(*host.Character().cbProfile, shown);
    host.Quit();

    std::string expected;
    // The class is worked out again from the letter: c gives 2. With the third shown, c moves to
    // the front and a, b, d and e keep their order behind it.
    for (const QString& name : order.split(' '))
        expected += ProfileLine(name.toStdString(), name[0].unicode() - 'a') + "\r\n";
    QCOMPARE(host.folder.Read("Orv_Char.txt"), expected);
    host.Start();
    QCOMPARE(host.Character().CurrentProfile, 0);
    QCOMPARE(host.Character().cbProfile->currentText(), order.left(1));
    // The profile shown was written with its own position as class, so the class index still
    // equals shown after the move to position 0.
    QCOMPARE(host.Character().cbClass->currentIndex(), shown);
}

// An empty name, class Mage, alignment Good, every statistic 3 and no items; the line is
// written back as it was read.
void CharacterFileTest::blankLineIsAProfile() {
    MainWindowHost host;
    const std::string file = ProfileLine("a", 1) + "\r\n\r\n" + ProfileLine("b", 2) + "\r\n";
    host.folder.Write("Orv_Char.txt", file);
    host.Start();
    host.frmOrv->btnEquipClick();
    CharacterView& view = host.Character();
    QCOMPARE(view.cbProfile->count(), 3);
    ChooseByKeys(*view.cbProfile, 1);
    QCOMPARE(view.cbProfile->currentText(), "");
    QCOMPARE(view.cbClass->currentText(), "Mage");
    QCOMPARE(view.cbAlign->currentText(), "Good");
    QCOMPARE(view.seST->value(), 3);
    QCOMPARE(view.seWI->value(), 3);
    QCOMPARE(view.sgEquip->Cells(1, 0), "");
    // The exit puts the shown profile first, so the test goes back to a; left on the blank one,
    // the file would come out in another order than it went in.
    ChooseByKeys(*view.cbProfile, 0);
    host.Quit();
    QCOMPARE(host.folder.Read("Orv_Char.txt"), file);
}

// The exit takes a name still being typed, as leaving the combo would.
void CharacterFileTest::nameBeingTypedAtExitIsKept() {
    MainWindowHost host;
    host.Start();
    host.frmOrv->btnEquipClick();
    EditableCombo& combo = *host.Character().cbProfile;
    combo.setFocus();
    // With the old text selected, the typed letters replace (no name) instead of joining it.
    combo.lineEdit()->selectAll();
    // No Return and no change of focus follows, so the name has to be taken by the exit itself.
    QTest::keyClicks(&combo, "Zed");
    host.Quit();
    QCOMPARE(host.folder.Read("Orv_Char.txt"),
             "Zed|-1|-1|13|13|13|13|13|13|13" + AllEmptySlots + "\r\n");
}

// The two blanks in front and the one behind go into the file as typed. The trimming happens on
// the way in: the second start shows Zed.
void CharacterFileTest::blanksAroundANameAreStoredAndReadBackTrimmed() {
    MainWindowHost host;
    host.Start();
    host.frmOrv->btnEquipClick();
    EditableCombo& combo = *host.Character().cbProfile;
    combo.setFocus();
    combo.lineEdit()->selectAll();
    QTest::keyClicks(&combo, "  Zed ");
    QTest::keyClick(&combo, Qt::Key_Return);
    host.Quit();
    QCOMPARE(host.folder.Read("Orv_Char.txt"),
             "  Zed |-1|-1|13|13|13|13|13|13|13" + AllEmptySlots + "\r\n");
    host.Start();
    QCOMPARE(host.Character().cbProfile->currentText(), "Zed");
}

QTEST_MAIN(CharacterFileTest)
#include "character_file_test.moc"
