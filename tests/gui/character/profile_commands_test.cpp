// The profiles of the character view: loading a record into the panel, storing every change at
// once, and the profile combo's switch, rename, "New" and "Delete".

#include "gui/character/character_view.h"

#include <array>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/character/profile_list.h"
#include "gui/widgets/editable_combo.h"
#include "gui/widgets/spin_edit.h"
#include "gui/widgets/string_grid.h"
#include "tests/support/character_view_host.h"

namespace {

using Stats = std::array<int, 7>;

// A record of 37 fields: the name, class, alignment and statistics given, the slots empty but
// for the first (light) and the last (ankle).
std::string FullRecord(const std::string& name, const std::string& numbers,
                       const std::string& light = "a torch", const std::string& ankle = "") {
    // The name and the nine numbers make ten fields, and the light is the eleventh. The 25 bars
    // and the one before the ankle lead 26 slots on, to the last of the 27, which gives 37 fields.
    return name + "|" + numbers + "|" + light + std::string(25, '|') + "|" + ankle;
}

// A bar before each of the 27 slots, to be appended directly after the last statistic; a bar of
// its own there would add a field.
const std::string AllEmptySlots(27, '|');

// Reads the entries of the list and not the edit line, so a name that is typed but not yet
// accepted does not show up here.
QStringList ComboEntries(const QComboBox& combo) {
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i)
        entries << combo.itemText(i);
    return entries;
}

// In the order of the statistics in a record: ST, DE, CO, IN, WI, LK, CH.
Stats ShownStats(const CharacterView& view) {
    return {view.seST->value(), view.seDE->value(), view.seCO->value(), view.seIN->value(),
            view.seWI->value(), view.seLK->value(), view.seCH->value()};
}

// Replaces the combo's text by typing, as the user does after selecting it.
void TypeName(CharacterView& view, const QString& name) {
    // The combo needs the focus first, because some tests accept the name by moving the focus
    // away, and that has an effect only if the combo had it.
    view.cbProfile->setFocus();
    view.cbProfile->lineEdit()->selectAll();
    // Typing an empty string would send no key and leave the old name, so the selected text is
    // deleted instead.
    if (name.isEmpty())
        QTest::keyClick(view.cbProfile, Qt::Key_Backspace);
    else
        QTest::keyClicks(view.cbProfile, name);
}

} // namespace

class ProfileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void loadShowsTheRecordInRange_data();
    void loadShowsTheRecordInRange();
    void loadingStoresNothingTheNextChangeStoresAll();
    void everyChangeIsStoredAtOnce();
    void choosingAnotherEntryShowsIt();
    void deleteShowsTheProfileAfterIt_data();
    void deleteShowsTheProfileAfterIt();
    void newGivesSeparateProfiles();
    void renameChangesOnlyTheName_data();
    void renameChangesOnlyTheName();
    void typedNameIsDiscardedByChoosingAnEntry();
};

void ProfileCommandsTest::loadShowsTheRecordInRange_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("classIndex");
    QTest::addColumn<int>("alignIndex");
    QTest::addColumn<Stats>("stats");
    QTest::addColumn<QString>("light");
    QTest::newRow("default profile") << DefaultProfileRecord << "(no name)" << -1 << -1
                                     << Stats{13, 13, 13, 13, 13, 13, 13} << "";
    // Missing fields count as 0. That is a valid class and a valid alignment, so both show their
    // first entry, while the statistics are raised to their minimum of 3.
    QTest::newRow("blank line") << ""
                                << "" << 0 << 0 << Stats{3, 3, 3, 3, 3, 3, 3} << "";
    // Blanks around the name are dropped when a record is shown. The statistics include the limits
    // 23, 18 and 3, which must pass unchanged.
    QTest::newRow("every field") << QString::fromStdString(
                                        FullRecord(" Hero ", "8|2|23|18|17|16|15|14|3"))
                                 << "Hero" << 8 << 2 << Stats{23, 18, 17, 16, 15, 14, 3}
                                 << "a torch";
    // Class 10 is one past the last, and alignment -2 is below the first, so both become -1, no
    // choice. Statistics go to the nearest limit instead: ST 24 to 23, DE 19 to 18, CO 2, IN 0 and
    // WI -5 to 3, LK 99 to 18. CH "x" is no number and ends up at 3.
    QTest::newRow("out of range") << QString::fromStdString(
                                         FullRecord("x", "10|-2|24|19|2|0|-5|99|x", ""))
                                  << "x" << -1 << -1 << Stats{23, 18, 3, 3, 3, 18, 3} << "";
}

void ProfileCommandsTest::loadShowsTheRecordInRange() {
    QFETCH(QString, record);
    QFETCH(QString, name);
    QFETCH(int, classIndex);
    QFETCH(int, alignIndex);
    // The alias is needed here: QFETCH is a macro and would take the comma in std::array<int, 7>
    // for the end of its first argument.
    QFETCH(Stats, stats);
    QFETCH(QString, light);
    // The first profile has other values and a ring in row 3, the first neck slot, so anything the
    // second load fails to replace shows up in the checks below.
    CharacterViewHost host({"first|0|0|9|9|9|9|9|9|9||||a ring", record.toStdString()});
    host.Start();
    host.view->LoadProfile(1);
    const CharacterView& view = *host.view;
    QCOMPARE(view.CurrentProfile, 1);
    QCOMPARE(view.cbProfile->ItemIndex(), 1);
    QCOMPARE(view.cbProfile->currentText(), name);
    QCOMPARE(view.cbClass->currentIndex(), classIndex);
    QCOMPARE(view.cbAlign->currentIndex(), alignIndex);
    QCOMPARE(ShownStats(view), stats);
    QCOMPARE(QString::fromStdString(view.sgEquip->Cells(1, 0)), light);
    for (int row = 1; row < 27; ++row)
        QCOMPARE(view.sgEquip->Cells(1, row), "");
    QVERIFY(!view.ProfileLoading);
}

// A record keeps its form until the first change, which writes all 37 fields from the panel,
// corrected values included.
void ProfileCommandsTest::loadingStoresNothingTheNextChangeStoresAll() {
    // A record of five fields with a class past the last, an ST above the limit and a DE below it;
    // the other statistics and the slots are absent.
    const std::string outOfRange = "x|12|1|30|1";
    CharacterViewHost host({DefaultProfileRecord, outOfRange});
    host.Start();
    host.Show();
    host.view->LoadProfile(1);
    host.view->LoadProfile(0);
    // Both records were shown, and the second was corrected in the panel, yet neither may be
    // rewritten. Otherwise looking through the profiles would change them.
    QCOMPARE(host.profiles, (ProfileList{DefaultProfileRecord, outOfRange}));

    QTest::keyClick(host.view->seCH, Qt::Key_Down);
    QCOMPARE(host.profiles[0], "(no name)|-1|-1|13|13|13|13|13|13|12" + AllEmptySlots);
    host.view->LoadProfile(1);
    ChooseByKeys(*host.view->cbAlign, 2);
    // One change of the alignment writes the whole panel: class 12 has become -1, ST 30 is 23, DE
    // 1 is 3, and the absent statistics are 3 as well.
    QCOMPARE(host.profiles[1], "x|-1|2|23|3|3|3|3|3|3" + AllEmptySlots);
}

void ProfileCommandsTest::everyChangeIsStoredAtOnce() {
    CharacterViewHost host;
    host.Start();
    host.Show();
    CharacterView& view = *host.view;
    ChooseByKeys(*view.cbClass, 3);
    QCOMPARE(host.profiles[0], "(no name)|3|-1|13|13|13|13|13|13|13" + AllEmptySlots);
    ChooseByKeys(*view.cbAlign, 1);
    // Two statistics changed one after the other must both be in the record, so the second store
    // must not bring back the old value of the first.
    QTest::keyClick(view.seST, Qt::Key_Up);
    QTest::keyClick(view.seLK, Qt::Key_Down);
    QCOMPARE(host.profiles[0], "(no name)|3|1|14|13|13|13|13|12|13" + AllEmptySlots);
    view.sgEquip->SetRow(26);
    // The item goes into the selected row, here the last slot, so its name ends the record with no
    // bar after it. The item list of this test was given no such item; the name is stored even so.
    view.PutItemInCurrentSlot("an anklet");
    QCOMPARE(host.profiles[0],
             "(no name)|3|1|14|13|13|13|13|12|13" + std::string(26, '|') + "|an anklet");
    QCOMPARE(host.profiles.size(), 1u);
}

void ProfileCommandsTest::choosingAnotherEntryShowsIt() {
    CharacterViewHost host({FullRecord("a", "1|1|10|10|10|10|10|10|10"),
                            FullRecord("b", "2|0|11|11|11|11|11|11|11", "a lamp")});
    host.Start();
    host.Show();
    // Copied before the switch, since the panel changes its values while it shows the other
    // profile and none of these changes may reach either record.
    const ProfileList before = host.profiles;
    ChooseByKeys(*host.view->cbProfile, 1);
    QCOMPARE(host.view->CurrentProfile, 1);
    QCOMPARE(host.view->cbClass->currentIndex(), 2);
    QCOMPARE(host.view->seST->value(), 11);
    QCOMPARE(host.view->sgEquip->Cells(1, 0), "a lamp");
    QCOMPARE(host.profiles, before);
}

// After a deletion the profile that moves up into the freed place is shown, or, if the last one
// was deleted, the one before it. The only profile cannot be deleted.
void ProfileCommandsTest::deleteShowsTheProfileAfterIt_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("nowShown");
    QTest::newRow("the middle of three") << 3 << 1 << "p0 p2"
                                         << "p2";
    QTest::newRow("the last of three") << 3 << 2 << "p0 p1"
                                       << "p1";
    QTest::newRow("the first of three") << 3 << 0 << "p1 p2"
                                        << "p1";
    QTest::newRow("the only one") << 1 << 0 << "p0"
                                  << "p0";
}

void ProfileCommandsTest::deleteShowsTheProfileAfterIt() {
    QFETCH(int, count);
    QFETCH(int, shown);
    QFETCH(QString, names);
    QFETCH(QString, nowShown);
    ProfileList records;
    // The class index equals the number in the name, so p2 has class 2 and the class combo tells
    // whether the panel shows the same profile as the name.
    for (int i = 0; i < count; ++i)
        records.push_back(
            FullRecord("p" + std::to_string(i), std::to_string(i) + "|0|13|13|13|13|13|13|13"));
    CharacterViewHost host(records);
    host.Start();
    host.Show();
    host.view->LoadProfile(shown);
    QTest::mouseClick(host.view->btnDelChar, Qt::LeftButton);

    QStringList listNames;
    for (const std::string& record : host.profiles)
        listNames << QString::fromStdString(record.substr(0, record.find('|')));
    // The records and the combo entries are two separate lists matched by index, so the deletion
    // must take the same place out of both.
    QCOMPARE(listNames.join(' '), names);
    QCOMPARE(ComboEntries(*host.view->cbProfile).join(' '), names);
    QCOMPARE(host.view->cbProfile->currentText(), nowShown);
    QCOMPARE(host.view->cbClass->currentIndex(), nowShown.mid(1).toInt());
    QCOMPARE(host.view->CurrentProfile, host.view->cbProfile->ItemIndex());
    // The name alone would not show that the only profile had been replaced or emptied, so its
    // complete record is compared.
    if (count == 1)
        QCOMPARE(host.profiles, records);
}

void ProfileCommandsTest::newGivesSeparateProfiles() {
    CharacterViewHost host({FullRecord("Hero", "3|0|18|13|13|13|13|13|13")});
    host.Start();
    host.Show();
    // Each new profile goes to the end and is shown at once, so after three clicks on a list of
    // one the current index is 3.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(host.view->btnNewChar, Qt::LeftButton);
    QCOMPARE(ComboEntries(*host.view->cbProfile),
             (QStringList{"Hero", "(no name)", "(no name)", "(no name)"}));
    QCOMPARE(host.view->CurrentProfile, 3);
    QCOMPARE(host.view->cbClass->currentIndex(), -1);
    QCOMPARE(host.view->seST->value(), 13);
    QCOMPARE(host.view->sgEquip->Cells(1, 0), "");

    // The three new profiles have the same name, so only the index tells them apart. A change to
    // the middle one must leave its neighbours as they were created, which a search by name or a
    // shared record would not.
    host.view->LoadProfile(2);
    ChooseByKeys(*host.view->cbClass, 0);
    QCOMPARE(host.profiles[1], DefaultProfileRecord);
    QCOMPARE(host.profiles[2], "(no name)|0|-1|13|13|13|13|13|13|13" + AllEmptySlots);
    QCOMPARE(host.profiles[3], DefaultProfileRecord);
}

void ProfileCommandsTest::renameChangesOnlyTheName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("name");
    QTest::newRow("Enter") << "Zed" << true << "Zed";
    QTest::newRow("leaving the combo") << "Zed" << false << "Zed";
    QTest::newRow("the name of another profile") << "other" << true << "other";
    // Blanks are kept as typed when a profile is renamed, unlike at loading, where the blanks
    // around a name are dropped.
    QTest::newRow("blanks around it") << " Zed  " << true << " Zed  ";
    QTest::newRow("empty") << "" << true << "";
    // A "|" would shift every later field when the file is read again.
    QTest::newRow("a bar") << "Zed|3" << true << "Zed 3";
    // A bar becomes one blank, so a name made of a single bar turns into a single blank and not
    // into an empty name.
    QTest::newRow("a bar, leaving the combo") << "|" << false << " ";
}

void ProfileCommandsTest::renameChangesOnlyTheName() {
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    QFETCH(QString, name);
    const std::string numbers = "3|1|18|17|16|15|14|13|12";
    CharacterViewHost host({"other|0|0|9|9|9|9|9|9|9", FullRecord("Hero", numbers, "", "a ring")});
    host.Start();
    host.Show();
    host.view->LoadProfile(1);
    TypeName(*host.view, typed);
    // While a name is being typed the combo has no chosen entry, even if the text equals that of
    // another profile. Its index therefore cannot tell which profile is being renamed, and the
    // record must not change yet.
    QCOMPARE(host.view->cbProfile->ItemIndex(), -1);
    QCOMPARE(host.profiles[1], FullRecord("Hero", numbers, "", "a ring"));
    if (byEnter)
        QTest::keyClick(host.view->cbProfile, Qt::Key_Return);
    else
        host.view->sgEquip->setFocus();

    QCOMPARE(ComboEntries(*host.view->cbProfile), (QStringList{"other", name}));
    // With "other" typed, both entries have the same text; the combo must still stand on the
    // second and not jump to the first match.
    QCOMPARE(host.view->cbProfile->ItemIndex(), 1);
    QCOMPARE(host.view->cbProfile->currentText(), name);
    QCOMPARE(host.view->CurrentProfile, 1);
    QCOMPARE(host.profiles[0], "other|0|0|9|9|9|9|9|9|9");
    // The item in the last slot would end up in a different field if the new name shifted the rest
    // of the record.
    QCOMPARE(host.profiles[1], FullRecord(name.toStdString(), numbers, "", "a ring"));
}

void ProfileCommandsTest::typedNameIsDiscardedByChoosingAnEntry() {
    CharacterViewHost host({"first|0|0|9|9|9|9|9|9|9", "second|1|1|10|10|10|10|10|10|10"});
    host.Start();
    host.Show();
    TypeName(*host.view, "Zed");
    QComboBox& combo = *host.view->cbProfile;
    combo.showPopup();
    // The popup may open and close with a delay, so the test waits for it instead of checking
    // once.
    QTRY_VERIFY(combo.view()->isVisible());
    const QRect second = combo.view()->visualRect(combo.model()->index(1, 0));
    QTest::mouseClick(combo.view()->viewport(), Qt::LeftButton, {}, second.center());
    QTRY_VERIFY(!combo.view()->isVisible());

    QCOMPARE(host.view->CurrentProfile, 1);
    QCOMPARE(combo.currentText(), "second");
    QCOMPARE(ComboEntries(combo), (QStringList{"first", "second"}));
    // The typed text must reach neither the profile that was left nor the one that was chosen.
    QCOMPARE(host.profiles,
             (ProfileList{"first|0|0|9|9|9|9|9|9|9", "second|1|1|10|10|10|10|10|10|10"}));
    host.view->sgEquip->setFocus(); // leaving the combo now renames nothing
    QCOMPARE(ComboEntries(combo), (QStringList{"first", "second"}));
}

// The class is defined in this .cpp file, so its moc output has to be included here, after the
// definition.
QTEST_MAIN(ProfileCommandsTest)
#include "profile_commands_test.moc"
