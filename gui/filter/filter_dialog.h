#pragma once

#include <QDialog>

#include <optional>
#include <string_view>

#include "core/filter/filter_criteria.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class RadioGroup;
class SpinEdit;

// The filter dialog "Set Filter": gathers the criteria by which the caller filters. Created
// once; its controls keep their values between openings.
class TfrmFilter : public QDialog {
    Q_OBJECT

public:
    explicit TfrmFilter(QWidget* parent = nullptr);

    // Shows the dialog modally: the criteria its controls give when it closes with
    // "Set Filter", nothing after "Cancel".
    std::optional<FilterCriteria> AskForCriteria();

    // Presetting and locking, for picking an item for a wear slot: each sets its control(s)
    // and disables them; a disabled control keeps its value and still counts in the filter.
    // The class choice runs grpClassClick when it changes.
    void PresetAndLockClass(int classChoice);
    void PresetAndLockAlign(int alignChoice);
    // Ticks "Item type" and selects the entry of the type list; false if there is no such entry.
    bool PresetAndLockItemType(std::string_view entry);
    // Enables the four controls that the presets lock.
    void UnlockPresets();

    RadioGroup* grpClass;
    RadioGroup* grpAlign;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    // Resets the criteria that a pick has not locked.
    QPushButton* btnClear;
    QGroupBox* GroupBox1;
    QCheckBox* chkWear;
    QComboBox* cbWear;
    QCheckBox* chkLevel;
    SpinEdit* seLevel;
    QCheckBox* chkMagic;
    QComboBox* cbMagic;
    QCheckBox* chkInGame;
    QCheckBox* chkDR;
    SpinEdit* seDR;
    QCheckBox* chkHP;
    SpinEdit* seHP;
    QCheckBox* chkMP;
    SpinEdit* seMP;
    QCheckBox* chkST;
    SpinEdit* seST;
    QCheckBox* chkDE;
    SpinEdit* seDE;
    QCheckBox* chkCO;
    SpinEdit* seCO;
    QCheckBox* chkIN;
    SpinEdit* seIN;
    QCheckBox* chkWI;
    SpinEdit* seWI;
    QCheckBox* chkLK;
    SpinEdit* seLK;
    QCheckBox* chkCH;
    SpinEdit* seCH;
    QCheckBox* chkName;
    QLineEdit* edtName;
    QCheckBox* chkOther;
    QLineEdit* edtOther;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void grpClassClick();
    void btnOKClick();
    void btnClearClick();

private:
    void CreateConstraints();
    void SetTabOrder();

    FilterCriteria criteria_; // as "Set Filter" built them last
    bool placed_ = false;     // centred on its first showing, then where the user left it
};
