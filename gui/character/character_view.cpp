#include "gui/character/character_view.h"

#include <optional>
#include <span>

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QUndoStack>

#include "core/character/equipment_slots.h"
#include "core/character/profile_record.h"
#include "core/character/stat_totals.h"
#include "core/filter/filter_choices.h"
#include "core/filter/filter_criteria.h"
#include "core/store/class_list.h"
#include "core/store/item_list.h"
#include "gui/character/suggest_dialog.h"
#include "gui/filter/filter_dialog.h"
#include "gui/widgets/editable_combo.h"
#include "gui/widgets/error_handler.h"
#include "gui/widgets/game_text.h"
#include "gui/widgets/made_change.h"
#include "gui/widgets/spin_edit.h"
#include "gui/widgets/string_grid.h"

namespace {

// The columns of the equipment grid.
constexpr int SlotNameColumn = 0;
constexpr int ItemColumn = 1;
constexpr int BonusColumn = 2;
constexpr int DefaultColWidth = 64;

constexpr int Margin = 8;
constexpr int LeftWidth = 121;
constexpr int ComboHeight = 21;
constexpr int GridLeft = Margin + LeftWidth + Margin;
constexpr int GridWidth = 400;
constexpr int GridHeight = EquipmentSlotCount * StringGrid::DefaultRowHeight + 4;
constexpr int ResultsLeft = GridLeft + GridWidth + Margin;
constexpr int ResultWidth = 105;
constexpr int ResultLineHeight = 16;
constexpr int ResultsTop = 28;

constexpr std::array<SpinEdit * CharacterView::*, BaseStatCount> BaseStatEditMembers = {
    &CharacterView::seST, &CharacterView::seDE, &CharacterView::seCO, &CharacterView::seIN,
    &CharacterView::seWI, &CharacterView::seLK, &CharacterView::seCH};
constexpr std::array<const char*, BaseStatCount> BaseStatCaptions = {"ST", "DE", "CO", "IN",
                                                                     "WI", "LK", "CH"};

// Each result label, the text of the totals it shows, and its place: column 0 or 1, and its
// line in that column.
struct ResultLabel {
    QLabel* CharacterView::*label;
    std::string StatTotals::*text;
    int column;
    int line;
};
constexpr std::array<ResultLabel, 16> ResultLabels = {{
    {&CharacterView::lblResultST, &StatTotals::ResultST, 0, 0},
    {&CharacterView::lblResultDE, &StatTotals::ResultDE, 0, 1},
    {&CharacterView::lblResultCO, &StatTotals::ResultCO, 0, 2},
    {&CharacterView::lblResultIN, &StatTotals::ResultIN, 0, 3},
    {&CharacterView::lblResultWI, &StatTotals::ResultWI, 0, 4},
    {&CharacterView::lblResultLK, &StatTotals::ResultLK, 0, 5},
    {&CharacterView::lblResultCH, &StatTotals::ResultCH, 0, 6},
    {&CharacterView::lblResultHP, &StatTotals::ResultHP, 0, 7},
    {&CharacterView::lblResultMP, &StatTotals::ResultMP, 0, 8},
    {&CharacterView::lblResultHR, &StatTotals::ResultHR, 1, 0},
    {&CharacterView::lblResultDR, &StatTotals::ResultDR, 1, 1},
    {&CharacterView::lblResultSvSp, &StatTotals::ResultSvSp, 1, 2},
    {&CharacterView::lblResultSvBr, &StatTotals::ResultSvBr, 1, 3},
    {&CharacterView::lblResultSvPo, &StatTotals::ResultSvPo, 1, 4},
    {&CharacterView::lblResultSvPa, &StatTotals::ResultSvPa, 1, 5},
    {&CharacterView::lblResultSvRo, &StatTotals::ResultSvRo, 1, 6},
}};
constexpr int LeftResultLines = 9;

QLabel* PlainLabel(const char* text, QWidget& parent, QRect place) {
    auto* label = new QLabel(text, &parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    return label;
}

// A pick-only list without a selection.
QComboBox* PickList(std::span<const std::string_view> entries, QWidget& parent, QRect place) {
    auto* list = new QComboBox(&parent);
    for (const std::string_view entry : entries)
        list->addItem(FromGameText(entry));
    list->setCurrentIndex(NoSelection);
    list->setGeometry(place);
    return list;
}

// The entry of the filter dialog's type list for the items of a slot.
std::string_view TypeEntryOfSlot(int row) {
    const std::string_view type = SlotItemType(row);
    return type == "*" ? WeaponTypeEntry : type;
}

// The box shows one list entry per line; the entries end in a CR.
QString AffectLines(const std::string& affects) {
    QString lines = FromGameText(affects);
    lines.replace(u'\r', u'\n');
    return lines;
}

QString ProfileNameOf(const std::string& record) {
    return FromGameText(ParseProfileRecord(record).Name);
}

} // namespace

CharacterView::CharacterView(const ItemList& items, QWidget& panel) : items_(items) {
    CreateProfileControls(panel);
    CreateEquipGrid(panel);
    CreateResultLabels(panel);
    ConnectHandlers();
}

// The controls outlive the view in their panel; nothing they report may reach it any more (the
// signal connections end with connections_).
CharacterView::~CharacterView() {
    sgEquip->OnKeyDown = nullptr;
    sgEquip->OnMouseDown = nullptr;
    sgEquip->OnDblClick = nullptr;
    cbProfile->OnChange = nullptr;
    cbProfile->OnKeyUp = nullptr;
    cbProfile->OnExit = nullptr;
}

// At the left: class, alignment, the base stats and the profile commands, one above the other.
void CharacterView::CreateProfileControls(QWidget& panel) {
    lblClass = PlainLabel("Class", panel, {Margin, 8, LeftWidth, 16});
    cbClass = PickList(ClassNames, panel, {Margin, 24, LeftWidth, ComboHeight});
    lblAlign = PlainLabel("Align", panel, {Margin, 52, LeftWidth, 16});
    cbAlign = PickList(AlignmentNames, panel, {Margin, 68, LeftWidth, ComboHeight});

    grpBaseStats = new QGroupBox("Base stats", &panel);
    grpBaseStats->setGeometry(Margin, 98, LeftWidth, 188);
    for (int stat = 0; stat < BaseStatCount; ++stat) {
        const int top = 20 + 23 * stat;
        PlainLabel(BaseStatCaptions[stat], *grpBaseStats, {10, top + 3, 28, 16});
        auto* edit = new SpinEdit(BaseStatMinimum, BaseStatMaximums[stat], 1, 13, grpBaseStats);
        edit->SetStepOnly();
        edit->setGeometry(40, top, 70, ComboHeight);
        this->*BaseStatEditMembers[stat] = edit;
    }

    lblProfile = PlainLabel("Profile", panel, {Margin, 296, LeftWidth, 16});
    cbProfile = new EditableCombo(&panel);
    cbProfile->setEditText("(no name)");
    cbProfile->setGeometry(Margin, 312, LeftWidth, ComboHeight);
    btnNewChar = new QPushButton("New", &panel);
    btnNewChar->setGeometry(Margin, 340, 57, ComboHeight);
    btnDelChar = new QPushButton("Delete", &panel);
    btnDelChar->setGeometry(Margin + 64, 340, 57, ComboHeight);
    btnSuggest = new QPushButton("Suggest", &panel);
    btnSuggest->setGeometry(Margin, 372, LeftWidth, ComboHeight);
}

// In the middle: one row per slot, the slot name in the fixed column; whole rows are selected
// and no cell is edited.
void CharacterView::CreateEquipGrid(QWidget& panel) {
    sgEquip = new StringGrid(3, EquipmentSlotCount, 0, 1, &panel);
    sgEquip->SetRowSelect(true);
    sgEquip->setEditTriggers(StringGrid::NoEditTriggers);
    sgEquip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgEquip->setGeometry(GridLeft, Margin, GridWidth, GridHeight);
}

// At the right: the heading, two columns of result lines, and the effects box under the left
// column.
void CharacterView::CreateResultLabels(QWidget& panel) {
    lblResult1 = PlainLabel("Resulting stats", panel, {ResultsLeft, Margin, 2 * ResultWidth, 18});
    QFont heading = lblResult1->font();
    heading.setBold(true);
    heading.setUnderline(true);
    heading.setPixelSize(13);
    lblResult1->setFont(heading);
    for (const ResultLabel& result : ResultLabels)
        this->*result.label = PlainLabel("", panel,
                                         {ResultsLeft + result.column * (ResultWidth + Margin),
                                          ResultsTop + result.line * ResultLineHeight, ResultWidth,
                                          ResultLineHeight});
    lblResultAffects = PlainLabel(
        "", panel,
        {ResultsLeft, ResultsTop + LeftResultLines * ResultLineHeight + 4, ResultWidth, 257});
    lblResultAffects->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void CharacterView::ConnectHandlers() {
    QObject::connect(cbClass, &QComboBox::activated, &connections_,
                     Guarded([this] { cbClassChange(); }));
    QObject::connect(cbAlign, &QComboBox::activated, &connections_,
                     Guarded([this] { cbAlignChange(); }));
    for (SpinEdit* edit : BaseStatEdits())
        QObject::connect(edit, &SpinEdit::valueChanged, &connections_,
                         Guarded([this] { seSTChange(); }));
    cbProfile->OnChange = [this] { RunGuarded([this] { cbProfileChange(); }); };
    cbProfile->OnKeyUp = [this](int key) { RunGuarded([&] { cbProfileKeyUp(key); }); };
    cbProfile->OnExit = [this] { RunGuarded([this] { cbProfileExit(); }); };
    QObject::connect(btnNewChar, &QPushButton::clicked, &connections_,
                     Guarded([this] { btnNewCharClick(); }));
    QObject::connect(btnDelChar, &QPushButton::clicked, &connections_,
                     Guarded([this] { btnDelCharClick(); }));
    QObject::connect(btnSuggest, &QPushButton::clicked, &connections_,
                     Guarded([this] { btnSuggestClick(); }));
    sgEquip->OnKeyDown = [this](int key, Qt::KeyboardModifiers) {
        RunGuarded([&] { sgEquipKeyDown(key); });
    };
    sgEquip->OnDblClick = [this] { RunGuarded([this] { sgEquipDblClick(); }); };
    sgEquip->OnMouseDown = [this](Qt::MouseButton button, int row) {
        RunGuarded([&] { sgEquipMouseDown(button, row); });
    };
}

std::array<SpinEdit*, BaseStatCount> CharacterView::BaseStatEdits() const {
    std::array<SpinEdit*, BaseStatCount> edits;
    for (int stat = 0; stat < BaseStatCount; ++stat)
        edits[stat] = this->*BaseStatEditMembers[stat];
    return edits;
}

// Column 1 of the grid is left wide enough for an item's name, column 2 gets the rest.
void CharacterView::SetUpEquipGrid() {
    for (int row = 0; row < EquipmentSlotCount; ++row)
        sgEquip->SetCells(SlotNameColumn, row, EquipmentSlots[row]);
    const int itemWidth = (sgEquip->width() - DefaultColWidth) / 3;
    sgEquip->SetColWidths(SlotNameColumn, DefaultColWidth);
    sgEquip->SetColWidths(ItemColumn, itemWidth);
    sgEquip->SetColWidths(BonusColumn, sgEquip->width() - DefaultColWidth - itemWidth);
}

// The combo's entries are the records' names, in list order, from now on.
void CharacterView::ShowProfiles(ProfileList& profiles) {
    profiles_ = &profiles;
    ShowList(0);
}

void CharacterView::ShowList(int shown) {
    recorded_ = *profiles_;
    cbProfile->clear();
    for (const std::string& name : ProfileNames(*profiles_))
        cbProfile->addItem(FromGameText(name));
    LoadProfile(shown);
}

// Setting a spin edit runs its change handler, which stores nothing while the profile loads.
void CharacterView::LoadProfile(int index) {
    ProfileLoading = true;
    CurrentProfile = index;
    cbProfile->SetItemIndex(index);
    const Profile profile = ParseProfileRecord(profiles_->at(index));
    cbClass->setCurrentIndex(profile.ClassIndex);
    cbAlign->setCurrentIndex(profile.AlignmentIndex);
    const std::array<SpinEdit*, BaseStatCount> edits = BaseStatEdits();
    for (int stat = 0; stat < BaseStatCount; ++stat)
        edits[stat]->setValue(profile.Stats[stat]);
    for (int row = 0; row < EquipmentSlotCount; ++row)
        sgEquip->SetCells(ItemColumn, row, profile.Slots[row]);
    RecalculateStats();
    ProfileLoading = false;
    TellProfilesChanged();
}

// The profile as the panel shows it. The name is the shown profile's combo entry, which the
// combo's text equals whenever a store happens: a rename still being typed is committed first.
Profile CharacterView::ShownProfile() const {
    Profile profile;
    profile.Name = ToGameText(cbProfile->itemText(CurrentProfile));
    profile.ClassIndex = cbClass->currentIndex();
    profile.AlignmentIndex = cbAlign->currentIndex();
    const std::array<SpinEdit*, BaseStatCount> edits = BaseStatEdits();
    for (int stat = 0; stat < BaseStatCount; ++stat)
        profile.Stats[stat] = edits[stat]->value();
    for (int row = 0; row < EquipmentSlotCount; ++row)
        profile.Slots[row] = sgEquip->Cells(ItemColumn, row);
    return profile;
}

void CharacterView::StoreProfile() {
    if (ProfileLoading)
        return;
    profiles_->at(CurrentProfile) = FormatProfileRecord(ShownProfile());
    TellProfilesChanged();
}

void CharacterView::TellProfilesChanged() {
    if (UndoStack && *profiles_ != recorded_)
        UndoStack->push(new MadeChange(
            "change to profile " + cbProfile->itemText(CurrentProfile),
            [this, before = recorded_, shown = recordedShown_] {
                RunGuarded([&] { RestoreProfiles(before, shown); });
            },
            [this, after = *profiles_, shown = CurrentProfile] {
                RunGuarded([&] { RestoreProfiles(after, shown); });
            }));
    recorded_ = *profiles_;
    recordedShown_ = CurrentProfile;
    if (OnProfilesChanged)
        OnProfilesChanged();
}

void CharacterView::RestoreProfiles(const ProfileList& profiles, int shown) {
    *profiles_ = profiles;
    ShowList(shown);
}

void CharacterView::RecalculateStats() {
    const Profile shown = ShownProfile();
    const StatTotals totals =
        ::RecalculateStats(shown.ClassIndex, shown.Stats, shown.Slots, items_);

    for (int row = 0; row < EquipmentSlotCount; ++row)
        sgEquip->SetCells(BonusColumn, row, totals.SlotBonusTexts[row]);
    for (const ResultLabel& result : ResultLabels)
        (this->*result.label)->setText(FromGameText(totals.*result.text));
    lblResultAffects->setText(AffectLines(totals.ResultAffects));
}

void CharacterView::cbClassChange() {
    StoreProfile();
    RecalculateStats();
}

// The alignment does not enter the totals.
void CharacterView::cbAlignChange() {
    StoreProfile();
}

void CharacterView::seSTChange() {
    StoreProfile();
    RecalculateStats();
}

// Nothing is stored on leaving a profile: its record holds every change already.
void CharacterView::cbProfileChange() {
    const int selected = cbProfile->ItemIndex();
    if (selected != -1 && selected != CurrentProfile)
        LoadProfile(selected);
}

void CharacterView::cbProfileKeyUp(int key) {
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && cbProfile->ItemIndex() == -1)
        CommitRename();
}

void CharacterView::cbProfileExit() {
    CommitPendingRename();
}

void CharacterView::CommitPendingRename() {
    if (cbProfile->ItemIndex() == -1)
        CommitRename();
}

// Only the name changes: the rest of the record is rebuilt from the panel as it stands.
void CharacterView::CommitRename() {
    const std::string name = TypedProfileName(ToGameText(cbProfile->currentText()));
    cbProfile->setItemText(CurrentProfile, FromGameText(name));
    cbProfile->SetItemIndex(CurrentProfile);
    StoreProfile();
}

void CharacterView::btnNewCharClick() {
    const int added = AddNewProfile(*profiles_);
    cbProfile->addItem(ProfileNameOf((*profiles_)[added]));
    LoadProfile(added);
}

// The last profile is never deleted.
void CharacterView::btnDelCharClick() {
    const std::optional<int> next = DeleteProfile(*profiles_, CurrentProfile);
    if (!next)
        return;
    cbProfile->removeItem(CurrentProfile);
    LoadProfile(*next);
}

void CharacterView::sgEquipKeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        StartSlotPick();
    else if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
        EmptyCurrentSlot();
}

void CharacterView::sgEquipDblClick() {
    StartSlotPick();
}

// Every button selects; a press below the last row selects nothing.
void CharacterView::sgEquipMouseDown(Qt::MouseButton /*button*/, int row) {
    if (row != -1 && row != sgEquip->Row())
        sgEquip->SetRow(row);
}

void CharacterView::EmptyCurrentSlot() {
    sgEquip->SetCells(ItemColumn, sgEquip->Row(), "");
    StoreProfile();
    RecalculateStats();
}

// The dialog opens set to the profile's class and alignment and to the slot's item type, those
// locked; a choice the profile lacks keeps the dialog's own. After "Cancel" the presets stay
// locked until the window next shows the item view.
void CharacterView::StartSlotPick() {
    TfrmFilter& dialog = *frmFilter;
    if (cbClass->currentIndex() != NoSelection)
        dialog.PresetAndLockClass(cbClass->currentIndex() + 1); // after "(any)"
    if (cbAlign->currentIndex() != NoSelection)
        dialog.PresetAndLockAlign(cbAlign->currentIndex() + 1);
    dialog.PresetAndLockItemType(TypeEntryOfSlot(sgEquip->Row()));
    if (const std::optional<FilterCriteria> criteria = dialog.AskForCriteria())
        if (OnSlotPickFiltered)
            OnSlotPickFiltered(*criteria);
}

void CharacterView::PutItemInCurrentSlot(const std::string& itemName) {
    sgEquip->SetCells(ItemColumn, sgEquip->Row(), itemName);
    StoreProfile();
    RecalculateStats();
}

void CharacterView::PutItemInSlot(int row, const std::string& itemName) {
    sgEquip->SetRow(row);
    PutItemInCurrentSlot(itemName);
}

void CharacterView::btnSuggestClick() {
    TdlgSuggest dialog(
        items_, [this] { return ShownProfile(); },
        [this](int row, const std::string& name) { PutItemInSlot(row, name); },
        btnSuggest->window());
    if (!suggestPlace_.isEmpty())
        dialog.restoreGeometry(suggestPlace_);
    dialog.exec();
    suggestPlace_ = dialog.saveGeometry();
}
