#pragma once

#include <array>
#include <functional>
#include <string>

#include <QByteArray>
#include <QObject>
#include <Qt>

#include "core/character/base_stats.h"
#include "core/character/profile_list.h"

struct FilterCriteria;
class EditableCombo;
class ItemList;
struct Profile;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QUndoStack;
class QWidget;
class SpinEdit;
class StringGrid;
class TfrmFilter;

// The character view of the main window: the controls of the character panel, showing one
// profile of the profile list at a time. Every change in the panel goes into the shown
// profile's record at once, and the stat totals follow every change of class, statistic or
// slot. An item is picked for a slot through the filter dialog, which the view presets and
// locks; whoever holds the view runs the filter and completes the pick in the item view. Each
// change to the profile list goes onto the undo stack, the profile shown with it.
class CharacterView {
public:
    // Creates the controls in `panel`, at fixed places.
    CharacterView(const ItemList& items, QWidget& panel);
    ~CharacterView();
    CharacterView(const CharacterView&) = delete;
    CharacterView& operator=(const CharacterView&) = delete;

    // Start-up: the slot names and the column widths of the equipment grid.
    void SetUpEquipGrid();
    // Start-up: the profiles shown from now until exit; fills the profile combo and shows
    // profile 0.
    void ShowProfiles(ProfileList& profiles);

    // Shows the profile at `index` and makes it the current one.
    void LoadProfile(int index);
    // Writes the panel into the shown profile's record; nothing while a profile is loading.
    void StoreProfile();
    // The bonus text of every slot and the result labels, computed afresh.
    void RecalculateStats();

    void cbClassChange();
    void cbAlignChange();
    // The change handler of all seven base-stat spin edits.
    void seSTChange();
    void cbProfileChange();
    void cbProfileKeyUp(int key);
    void cbProfileExit();
    void btnNewCharClick();
    void btnDelCharClick();
    void sgEquipKeyDown(int key);
    void sgEquipDblClick();
    void sgEquipMouseDown(Qt::MouseButton button, int row);
    // Shows the best items for the shown profile beside its current ones; a slot takes its
    // suggestion only when the user takes it there.
    void btnSuggestClick();

    // Completes a pick: the item's name goes into the current slot.
    void PutItemInCurrentSlot(const std::string& itemName);
    // The same for the slot in that row, which becomes the current one.
    void PutItemInSlot(int row, const std::string& itemName);
    // A name still being typed in the profile combo becomes the shown profile's name, as when
    // the combo loses the focus.
    void CommitPendingRename();

    // The filter dialog that a pick presets and shows; set once the dialog exists.
    TfrmFilter* frmFilter = nullptr;
    // The filter dialog of a pick closed with "Set Filter", giving these criteria.
    std::function<void(const FilterCriteria& criteria)> OnSlotPickFiltered;
    // A change has gone into the profile list, or another profile is shown.
    std::function<void()> OnProfilesChanged;
    // Where each change goes, to be undone; set once the stack exists, none keeps no changes.
    QUndoStack* UndoStack = nullptr;

    QLabel* lblClass;
    QComboBox* cbClass;
    QLabel* lblAlign;
    QComboBox* cbAlign;
    QGroupBox* grpBaseStats;
    SpinEdit* seST = nullptr;
    SpinEdit* seDE = nullptr;
    SpinEdit* seCO = nullptr;
    SpinEdit* seIN = nullptr;
    SpinEdit* seWI = nullptr;
    SpinEdit* seLK = nullptr;
    SpinEdit* seCH = nullptr;
    QLabel* lblProfile;
    EditableCombo* cbProfile;
    QPushButton* btnNewChar;
    QPushButton* btnDelChar;
    QPushButton* btnSuggest;
    StringGrid* sgEquip;
    QLabel* lblResult1;
    QLabel* lblResultST = nullptr;
    QLabel* lblResultDE = nullptr;
    QLabel* lblResultCO = nullptr;
    QLabel* lblResultIN = nullptr;
    QLabel* lblResultWI = nullptr;
    QLabel* lblResultLK = nullptr;
    QLabel* lblResultCH = nullptr;
    QLabel* lblResultHP = nullptr;
    QLabel* lblResultMP = nullptr;
    QLabel* lblResultHR = nullptr;
    QLabel* lblResultDR = nullptr;
    QLabel* lblResultSvSp = nullptr;
    QLabel* lblResultSvBr = nullptr;
    QLabel* lblResultSvPo = nullptr;
    QLabel* lblResultSvPa = nullptr;
    QLabel* lblResultSvRo = nullptr;
    QLabel* lblResultAffects;

    // Set only while LoadProfile fills the controls.
    bool ProfileLoading = false;
    // The index of the shown profile.
    int CurrentProfile = 0;

private:
    void CreateProfileControls(QWidget& panel);
    void CreateEquipGrid(QWidget& panel);
    void CreateResultLabels(QWidget& panel);
    void ConnectHandlers();
    std::array<SpinEdit*, BaseStatCount> BaseStatEdits() const;
    Profile ShownProfile() const;
    void CommitRename();
    void StartSlotPick();
    void EmptyCurrentSlot();
    void TellProfilesChanged();
    // Fills the profile combo from the list and shows the profile at `shown`.
    void ShowList(int shown);
    // An undo or redo: the list as it was, showing the profile then shown.
    void RestoreProfiles(const ProfileList& profiles, int shown);

    const ItemList& items_;
    ProfileList* profiles_ = nullptr;
    // The list and the shown profile as the last change left them, the undo of the next one.
    ProfileList recorded_;
    int recordedShown_ = 0;
    // The context of the controls' signal connections to the view.
    QObject connections_;
    // Where "Suggest" was last left, to open there again; empty before its first use.
    QByteArray suggestPlace_;
};
