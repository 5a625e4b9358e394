// "Set Filter" in the main window, and the view switch unlocking the dialog's presets.

#include "core/store/item_record.h"
#include "gui/filter/filter_dialog.h"
#include "gui/main/frm_orv.h"
#include "gui/widgets/error_handler.h"
#include "gui/widgets/radio_group.h"
#include "gui/widgets/string_grid.h"
#include "tests/support/temporary_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// The default field, FieldType, doubles as "no extra field": value is then ignored and the record
// keeps just its type and name. A call with FieldWgt and "20" sets that one field before the line
// end is added.
std::string Record(const char* type, const char* name, int field = FieldType,
                   const char* value = "") {
    std::string record = NewItemRecord(type, name);
    if (field != FieldType)
        SetField(record, field, value);
    return record + "\r\n";
}

// Row 0 holds the column titles, so records start at row 1. The names keep the grid's order, so
// comparing them checks the sorting as well as the selection.
std::vector<std::string> ShownNames(const StringGrid& grid) {
    std::vector<std::string> names;
    for (int row = 1; row < grid.RowCount(); ++row)
        names.push_back(grid.Cells(FieldName, row));
    return names;
}

} // namespace

class FilterCommandTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void setFilterShowsTheMatchesAndCancelFilterBringsAllBack();
    void cancelledDialogKeepsTheGrid();
    void returnToItemViewUnlocksThePresets();

private:
    std::unique_ptr<TemporaryFolder> folder_;
    QStringList messages_;
};

// The file has to exist before a test builds its TfrmOrv, which loads it. Neck stands before hold
// here, while the grid shows hold first, because it sorts the records.
void FilterCommandTest::init() {
    folder_ = std::make_unique<TemporaryFolder>();
    folder_->Write("Orv_Item.txt",
                   Record("*", "a long sword", FieldWgt, "20") +
                       Record("body", "a holy plate", FieldProperties, "anti-evil") +
                       Record("neck", "a fighter charm", FieldProperties, "anti-mage") +
                       Record("hold", "a mage orb", FieldProperties, "anti-warrior"));
    messages_.clear();
    SetErrorMessageSink([this](const QString& message) { messages_ << message; });
}

// The sink's lambda holds this, so it is taken out after each test. The windows are locals of the
// test functions and are gone before the folder is given up.
void FilterCommandTest::cleanup() {
    SetErrorMessageSink({});
    folder_.reset();
}

void FilterCommandTest::setFilterShowsTheMatchesAndCancelFilterBringsAllBack() {
    TfrmOrv frmOrv(folder_->Path(), "en_US");
    frmOrv.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frmOrv));
    QVERIFY(frmOrv.frmFilter);

    bool dialogWasModal = false;
    // Queued before the click, because the click does not return until the dialog closes. The
    // timer fires inside the dialog's event loop, where the modal state can be read and a button
    // pressed.
    QTimer::singleShot(0, frmOrv.frmFilter, [&] {
        dialogWasModal = QApplication::activeModalWidget() == frmOrv.frmFilter;
        frmOrv.frmFilter->grpClass->SetItemIndex(1); // Mage
        frmOrv.frmFilter->btnOK->click();
    });
    QTest::mouseClick(frmOrv.itemView->btnFilter, Qt::LeftButton);

    QVERIFY(dialogWasModal);
    QCOMPARE(frmOrv.frmFilter->result(), int(QDialog::Accepted));
    // Only the fighter charm is anti-mage. The plate's anti-evil and the orb's anti-warrior do not
    // exclude a mage, so three of the four records stay.
    QCOMPARE(ShownNames(*frmOrv.itemView->sgOrv),
             (std::vector<std::string>{"a long sword", "a holy plate", "a mage orb"}));
    QCOMPARE(frmOrv.itemView->lblFilter->text(), "3 items filtered");
    QVERIFY(frmOrv.itemView->btnShowAll->isVisible());
    // A null result means that an override cursor set during the work has been taken back.
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(frmOrv.focusWidget(), frmOrv.itemView->sgOrv);

    QTest::mouseClick(frmOrv.itemView->btnShowAll, Qt::LeftButton);
    QCOMPARE(ShownNames(*frmOrv.itemView->sgOrv),
             (std::vector<std::string>{"a long sword", "a holy plate", "a mage orb",
                                       "a fighter charm"}));
    QCOMPARE(frmOrv.itemView->lblFilter->text(), "4 items total");
    QVERIFY(frmOrv.itemView->btnShowAll->isHidden());
    QVERIFY(messages_.isEmpty());
}

void FilterCommandTest::cancelledDialogKeepsTheGrid() {
    TfrmOrv frmOrv(folder_->Path(), "en_US");
    frmOrv.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frmOrv));
    // The class is changed before Cancel, so a dialog that applied it anyway would drop the charm
    // and leave 4 rows instead of 5, the title row included.
    QTimer::singleShot(0, frmOrv.frmFilter, [&] {
        frmOrv.frmFilter->grpClass->SetItemIndex(1);
        frmOrv.frmFilter->btnCancel->click();
    });
    QTest::mouseClick(frmOrv.itemView->btnFilter, Qt::LeftButton);

    QCOMPARE(frmOrv.frmFilter->result(), int(QDialog::Rejected));
    QCOMPARE(frmOrv.itemView->sgOrv->RowCount(), 5);
    QCOMPARE(frmOrv.itemView->lblFilter->text(), "4 items total");
    QVERIFY(frmOrv.itemView->btnShowAll->isHidden());
    QCOMPARE(frmOrv.focusWidget(), frmOrv.itemView->sgOrv);
}

void FilterCommandTest::returnToItemViewUnlocksThePresets() {
    TfrmOrv frmOrv(folder_->Path(), "en_US");
    frmOrv.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frmOrv));
    TfrmFilter& frmFilter = *frmOrv.frmFilter;

    // This call goes to the character view and the second one comes back. The presets between them
    // lock their controls; the return enables them again but keeps the chosen values, class 3 and
    // "head".
    frmOrv.btnEquipClick();
    frmFilter.PresetAndLockClass(3);
    frmFilter.PresetAndLockAlign(1);
    QVERIFY(frmFilter.PresetAndLockItemType("head"));
    frmOrv.btnEquipClick();

    for (QWidget* control :
         {static_cast<QWidget*>(frmFilter.grpClass), static_cast<QWidget*>(frmFilter.grpAlign),
          static_cast<QWidget*>(frmFilter.chkWear), static_cast<QWidget*>(frmFilter.cbWear)})
        QVERIFY(control->isEnabled());
    QCOMPARE(frmFilter.grpClass->ItemIndex(), 3);
    QCOMPARE(frmFilter.cbWear->currentText(), "head");
}

QTEST_MAIN(FilterCommandTest)
#include "filter_command_test.moc"
