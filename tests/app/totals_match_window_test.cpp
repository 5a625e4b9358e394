// orv-cli totals prints what the character view shows for the same profile and items.

#include <QLabel>
#include <QtTest>

#include <sstream>

#include "app/cli/cli_verbs.h"
#include "core/character/equipment_slots.h"
#include "gui/widgets/game_text.h"
#include "tests/support/main_window_host.h"

// Holds the command line and the window to one result: it rebuilds the verb's output from the
// texts of the character view's widgets and compares the two as whole strings.
class TotalsMatchWindowTest : public QObject {
    Q_OBJECT
private slots:
    void totalsPrintTheViewsTexts();
};

void TotalsMatchWindowTest::totalsPrintTheViewsTexts() {
    MainWindowHost host;
    host.folder.Write("Orv_Char.txt",
                      "Conan|3|2|18|13|13|13|13|13|13||a gold ring|a gold ring|an amulet||||a cap" +
                          std::string(10, '|') + "|a long sword" + std::string(8, '|') + "\r\n");
    host.folder.Write(
        "Orv_Item.txt",
        "finger | a gold ring  |  |  |  |  |  | 1 |  | 10 |  | 2 |  |  |  |  |  |  |  |  |  |  | "
        "SvSp-2 ResFire sanctuary\r\n"
        "* | a long sword  | 10 |  |  | 2 | 8 | 2 | 3 |  |  |  |  |  |  |  |  |  |  |  |  |  | "
        "slash\r\n"
        "head | a cap  | 1 | 3 |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  | \r\n");
    // The data files have to be in the folder before the window starts, so that it comes up with
    // this profile and these items.
    host.Start();
    const CharacterView& view = host.Character();

    std::string shown;
    for (int row = 0; row < EquipmentSlotCount; ++row) {
        const std::string item = view.sgEquip->Cells(1, row);
        const std::string bonus = view.sgEquip->Cells(2, row);
        shown += std::string(EquipmentSlots[row]) + ":";
        // Follows the verb's line form: an empty slot is just "light:", an item without bonuses is
        // "head: a cap", and one with bonuses has them in brackets after the name.
        if (!item.empty())
            shown += " " + item + (bonus.empty() ? "" : " (" + bonus + ")");
        shown += "\n";
    }
    shown += "\n";
    // The labels are listed in the order in which the verb prints its totals; another order would
    // fail the comparison even with equal values.
    for (const QLabel* label :
         {view.lblResultST, view.lblResultDE, view.lblResultCO, view.lblResultIN, view.lblResultWI,
          view.lblResultLK, view.lblResultCH, view.lblResultHR, view.lblResultDR,
          view.lblResultSvSp, view.lblResultSvBr, view.lblResultSvPo, view.lblResultSvPa,
          view.lblResultSvRo, view.lblResultHP, view.lblResultMP})
        shown += ToGameText(label->text()) + "\n";
    std::string affects = ToGameText(view.lblResultAffects->text());
    // The label separates its lines with carriage returns where the verb prints newlines. Nothing
    // is added after the last one, so the label's text must end with a separator of its own to
    // match.
    std::replace(affects.begin(), affects.end(), '\r', '\n');
    shown += affects;

    std::ostringstream out, err;
    const std::vector<std::string> noArguments;
    // No profile is named, so the verb takes the first one, which is also the only one in the
    // file.
    QCOMPARE(RunTotals(CliContext{host.folder.Path(), out, err}, noArguments), 0);
    QCOMPARE(QString::fromStdString(out.str()), QString::fromStdString(shown));
    QVERIFY(shown.find("HR=11\n") != std::string::npos); // the view computed the totals
}

QTEST_MAIN(TotalsMatchWindowTest)
#include "totals_match_window_test.moc"
