/*
 * Collects the user's filter settings and turns them into one FilterCriteria. The constructor lays
 * out the controls at fixed places; AskForCriteria runs the dialog and returns the criteria that
 * btnOKClick stored just before accepting, or nothing when it was cancelled. The controls keep
 * their state from one showing to the next. A caller can preset class, align and item type and
 * lock them, which disables the controls; Clear leaves disabled controls alone, and UnlockPresets
 * enables them again. The stat minimums are read by widget name, so the object names are part of
 * how the dialog works.
 */
#include "gui/filter/filter_dialog.h"

#include "core/base/text.h"
#include "core/filter/class_alignment.h"
#include "core/filter/filter_choices.h"
#include "core/filter/stat_minimums.h"
#include "gui/widgets/game_text.h"
#include "gui/widgets/radio_group.h"
#include "gui/widgets/spin_edit.h"
#include "gui/widgets/window_font.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <span>

namespace {

// The size is fixed, and the positions below are worked out for it: the constraints group starts
// at x = 104 and is 297 wide, so it ends at 401, 8 short of the right edge.
constexpr int DialogWidth = 409;
constexpr int DialogHeight = 310;

// The constraints group's rows: a check box at the left of each half, its input beside it.
constexpr int RowTop = 20;
// Controls are 21 high in rows 24 apart, which leaves 3 pixels between them.
constexpr int RowHeight = 24;
constexpr int ControlHeight = 21;
// The group's width of 297 less a margin of 8, the same as at the left.
constexpr int GroupInnerRight = 289;
constexpr int LeftCheckX = 8;
constexpr int LeftCheckWidth = 84;
// The left check box ends at 8 + 84 = 92, so 2 pixels stay free before the input.
constexpr int LeftSpinX = 94;
constexpr int RightCheckX = 148;
constexpr int RightCheckWidth = 84;
// The right check box ends at 148 + 84 = 232, and the input runs from 236 to 284, inside the limit
// of 289.
constexpr int RightSpinX = 236;
constexpr int SpinWidth = 48;
// Rows 1 and 2 have no right half: their inputs stand further right.
constexpr int WideCheckWidth = 96;
// Exactly where the wide check box ends: 8 + 96 = 104.
constexpr int WideInputX = 104;
// The search edits start in the right half, after the wider of the two check boxes.
constexpr int SearchEditMinX = 170;
// Keeps the search edits usable when a wide font makes the captions beside them long.
constexpr int SearchEditMinWidth = 80;

// Rows count from 1: row 1 is at 20 and row 10 at 20 + 9 * 24 = 236, whose controls end at 257,
// within the group's height of 265.
int RowY(int row) {
    return RowTop + (row - 1) * RowHeight;
}

QCheckBox* NewCheckBox(const char* caption, QWidget* parent, int x, int row, int width) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setGeometry(x, RowY(row), width, ControlHeight);
    return box;
}

// The value starts at the minimum, which is also what btnClearClick sets it back to.
SpinEdit* NewSpinEdit(int minimum, int maximum, int step, QWidget* parent, int x, int row) {
    auto* edit = new SpinEdit(minimum, maximum, step, minimum, parent);
    edit->setGeometry(x, RowY(row), SpinWidth, ControlHeight);
    return edit;
}

// Qt selects the first entry as soon as one is added to an empty list, so the index is set to -1
// after filling: the list starts with no choice.
QComboBox* NewDropDownList(std::span<const std::string_view> items, QWidget* parent, int x, int row,
                           int width) {
    auto* list = new QComboBox(parent);
    for (std::string_view item : items)
        list->addItem(FromGameText(item));
    list->setCurrentIndex(-1);
    list->setGeometry(x, RowY(row), width, ControlHeight);
    return list;
}

// Empty for an unticked box and also for a ticked one whose list has no choice, so the tick alone
// selects nothing.
std::string SelectedEntry(const QCheckBox* check, const QComboBox* list) {
    if (!check->isChecked() || list->currentIndex() < 0)
        return {};
    return ToGameText(list->currentText());
}

// 0 stands for "not ticked". It cannot be mistaken for a ticked value, because every spin edit
// here has a minimum of at least 1.
int CheckedValue(const QCheckBox* check, const SpinEdit* edit) {
    return check->isChecked() ? edit->value() : 0;
}

// A minimum's value from its check box and spin edit, named "chk" and "se" followed by the stat.
int CheckedMinimum(const QWidget& dialog, std::string_view stat) {
    // For the stat "ST" this looks up "chkST" and "seST". The search goes down into the
    // constraints group, and its result is used without a null test, so each stat in StatMinimums
    // needs both widgets under these names.
    const QString name = FromGameText(stat);
    return CheckedValue(dialog.findChild<QCheckBox*>("chk" + name),
                        dialog.findChild<SpinEdit*>("se" + name));
}

// An unticked box and an empty edit give the same empty string. The text is converted to the
// game's form first and then put into lower case.
std::string CheckedSearchText(const QCheckBox* check, const QLineEdit* edit) {
    return check->isChecked() ? LowerCaseAZ(ToGameText(edit->text())) : std::string();
}

} // namespace

// With these window flags the title bar has a caption but no close button, so the dialog is left
// by its buttons or by Enter and Esc. The font is set before any control is made, because
// CreateConstraints measures captions in it.
TfrmFilter::TfrmFilter(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmFilter"));
    setWindowTitle(QStringLiteral("Set Filter"));
    QFont dialogFont = WindowFont();
    dialogFont.setPointSize(8);
    dialogFont.setBold(true);
    setFont(dialogFont);
    setFixedSize(DialogWidth, DialogHeight);

    grpClass = new RadioGroup(QStringLiteral("Class"), ClassChoices, this);
    grpClass->setObjectName(QStringLiteral("grpClass"));
    grpClass->setGeometry(8, 8, 89, 201);
    grpAlign = new RadioGroup(QStringLiteral("Align"), AlignChoices, this);
    grpAlign->setObjectName(QStringLiteral("grpAlign"));
    grpAlign->setGeometry(8, 213, 89, 89);

    GroupBox1 = new QGroupBox(QStringLiteral("Constraints"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(104, 8, 297, 265);
    // Must come before SetTabOrder and the connections below, which use the widgets it creates.
    CreateConstraints();

    btnOK = new QPushButton(QStringLiteral("Set Filter"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(112, 280, 90, 25);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(208, 280, 90, 25);
    btnClear = new QPushButton(QStringLiteral("Clear"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnClear->setGeometry(304, 280, 90, 25);
    // Enter always sets the filter, whichever button has the focus.
    for (QPushButton* button : {btnOK, btnCancel, btnClear})
        button->setAutoDefault(false);
    btnOK->setDefault(true);

    // Needs every control to exist, the three buttons included.
    SetTabOrder();

    connect(grpClass, &RadioGroup::itemIndexChanged, this, &TfrmFilter::grpClassClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmFilter::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnClear, &QPushButton::clicked, this, &TfrmFilter::btnClearClick);
    // Choosing an entry of a list ticks its box.
    connect(cbWear, &QComboBox::activated, chkWear, [this] { chkWear->setChecked(true); });
    // `activated` comes only from a choice by the user, so setting the index in code, as Clear
    // does, leaves the box as it is.
    connect(cbMagic, &QComboBox::activated, chkMagic, [this] { chkMagic->setChecked(true); });
}

// Fills the group row by row with check box and input pairs, then sizes the two search rows by
// their captions and names the widgets. The group is the parent of them all, which lets
// btnClearClick find the check boxes and spin edits by type; a new one added here is cleared
// without further work.
void TfrmFilter::CreateConstraints() {
    QWidget* group = GroupBox1;
    chkWear = NewCheckBox("Item type", group, LeftCheckX, 1, WideCheckWidth);
    cbWear = NewDropDownList(ItemTypeEntries, group, WideInputX, 1, 120);
    chkLevel = NewCheckBox("Max level is", group, LeftCheckX, 2, WideCheckWidth);
    seLevel = NewSpinEdit(2, 50, 1, group, WideInputX, 2);
    // Row 3 puts a list into the left half: the check box ends at 8 + 60 = 68, where the list
    // starts, and the list ends at 146, just before the right half at 148.
    chkMagic = NewCheckBox("Magic", group, LeftCheckX, 3, 60);
    cbMagic = NewDropDownList(MagicEntries, group, 68, 3, 78);
    chkInGame =
        NewCheckBox("In-game items only", group, RightCheckX, 3, GroupInnerRight - RightCheckX);

    // HP and MP go from 5 to 200 in steps of 5, the other minimums in steps of 1.
    chkDR = NewCheckBox("Min DR is", group, LeftCheckX, 4, LeftCheckWidth);
    seDR = NewSpinEdit(1, 50, 1, group, LeftSpinX, 4);
    chkHP = NewCheckBox("Min HP is", group, LeftCheckX, 5, LeftCheckWidth);
    seHP = NewSpinEdit(5, 200, 5, group, LeftSpinX, 5);
    chkMP = NewCheckBox("Min MP is", group, LeftCheckX, 6, LeftCheckWidth);
    seMP = NewSpinEdit(5, 200, 5, group, LeftSpinX, 6);
    chkST = NewCheckBox("Min ST is", group, LeftCheckX, 7, LeftCheckWidth);
    seST = NewSpinEdit(1, 20, 1, group, LeftSpinX, 7);
    chkDE = NewCheckBox("Min DE is", group, LeftCheckX, 8, LeftCheckWidth);
    seDE = NewSpinEdit(1, 20, 1, group, LeftSpinX, 8);

    chkCO = NewCheckBox("Min CO is", group, RightCheckX, 4, RightCheckWidth);
    seCO = NewSpinEdit(1, 20, 1, group, RightSpinX, 4);
    chkIN = NewCheckBox("Min IN is", group, RightCheckX, 5, RightCheckWidth);
    seIN = NewSpinEdit(1, 20, 1, group, RightSpinX, 5);
    chkWI = NewCheckBox("Min WI is", group, RightCheckX, 6, RightCheckWidth);
    seWI = NewSpinEdit(1, 20, 1, group, RightSpinX, 6);
    chkLK = NewCheckBox("Min LK is", group, RightCheckX, 7, RightCheckWidth);
    seLK = NewSpinEdit(1, 20, 1, group, RightSpinX, 7);
    chkCH = NewCheckBox("Min CH is", group, RightCheckX, 8, RightCheckWidth);
    seCH = NewSpinEdit(1, 20, 1, group, RightSpinX, 8);

    // The width of 0 is only provisional; both search check boxes are resized below, once the
    // wider caption is known.
    chkName = NewCheckBox("Name includes", group, LeftCheckX, 9, 0);
    edtName = new QLineEdit(group);
    chkOther = NewCheckBox("Other properties include", group, LeftCheckX, 10, 0);
    edtOther = new QLineEdit(group);
    // Both edits start at the same x, 2 pixels after the wider caption but within 170 and 289 - 80
    // = 209. A caption 150 wide gives 160, raised to 170; one 190 wide gives 200, kept; one 220
    // wide gives 230, lowered to 209. The check boxes then fill the space up to the edit.
    const int searchCheckWidth =
        std::max(chkName->sizeHint().width(), chkOther->sizeHint().width());
    const int searchEditX = std::clamp(LeftCheckX + searchCheckWidth + 2, SearchEditMinX,
                                       GroupInnerRight - SearchEditMinWidth);
    for (QCheckBox* check : {chkName, chkOther})
        check->resize(searchEditX - LeftCheckX, ControlHeight);
    edtName->setGeometry(searchEditX, RowY(9), GroupInnerRight - searchEditX, ControlHeight);
    edtOther->setGeometry(searchEditX, RowY(10), GroupInnerRight - searchEditX, ControlHeight);

    // CheckedMinimum finds its widgets by these names, so a stat's pair must be spelled "chk" and
    // "se" plus the stat's own text.
    const std::pair<QWidget*, const char*> names[] = {
        {chkWear, "chkWear"},     {cbWear, "cbWear"},     {chkLevel, "chkLevel"},
        {seLevel, "seLevel"},     {chkMagic, "chkMagic"}, {cbMagic, "cbMagic"},
        {chkInGame, "chkInGame"}, {chkDR, "chkDR"},       {seDR, "seDR"},
        {chkHP, "chkHP"},         {seHP, "seHP"},         {chkMP, "chkMP"},
        {seMP, "seMP"},           {chkST, "chkST"},       {seST, "seST"},
        {chkDE, "chkDE"},         {seDE, "seDE"},         {chkCO, "chkCO"},
        {seCO, "seCO"},           {chkIN, "chkIN"},       {seIN, "seIN"},
        {chkWI, "chkWI"},         {seWI, "seWI"},         {chkLK, "chkLK"},
        {seLK, "seLK"},           {chkCH, "chkCH"},       {seCH, "seCH"},
        {chkName, "chkName"},     {edtName, "edtName"},   {chkOther, "chkOther"},
        {edtOther, "edtOther"},
    };
    for (const auto& [widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));
}

// The order runs from "Set Filter" and "Cancel" through class, align and the constraints to
// "Clear". It is given by hand because it differs from the order in which the controls are
// created: the left column's stats come before the right one's, and the buttons are split.
void TfrmFilter::SetTabOrder() {
    QList<QWidget*> order = {btnOK, btnCancel};
    for (QAbstractButton* button : grpClass->Buttons())
        order.append(button);
    for (QAbstractButton* button : grpAlign->Buttons())
        order.append(button);
    order += {chkWear, cbWear, chkLevel, seLevel, chkMagic, cbMagic,  chkInGame, chkDR,
              seDR,    chkHP,  seHP,     chkMP,   seMP,     chkST,    seST,      chkDE,
              seDE,    chkCO,  seCO,     chkIN,   seIN,     chkWI,    seWI,      chkLK,
              seLK,    chkCH,  seCH,     chkName, edtName,  chkOther, edtOther,  btnClear};
    // Qt builds the chain pair by pair, so the pairs must be linked from first to last, each
    // starting where the one before ended.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// Centres the dialog on its screen at the first showing only; after that it stays where the user
// has moved it. The available geometry leaves out areas such as a task bar.
void TfrmFilter::showEvent(QShowEvent* event) {
    if (const QScreen* shown = screen(); shown && !placed_)
        move(shown->availableGeometry().center() - rect().center());
    placed_ = true;
    QDialog::showEvent(event);
}

// Blocks until the dialog is closed. After a cancel `criteria_` may still hold the values of an
// earlier "Set Filter", so the result of exec() decides whether they are returned.
std::optional<FilterCriteria> TfrmFilter::AskForCriteria() {
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return criteria_;
}

// Disabling the group keeps the user from changing the preset and also tells btnClearClick to
// leave it alone.
void TfrmFilter::PresetAndLockClass(int classChoice) {
    grpClass->SetItemIndex(classChoice);
    grpClass->setEnabled(false);
}

// The lock stops the user, not the code: btnOKClick still sets the align choice that goes with the
// class.
void TfrmFilter::PresetAndLockAlign(int alignChoice) {
    grpAlign->SetItemIndex(alignChoice);
    grpAlign->setEnabled(false);
}

// Returns false when the list has no such entry. findText then gives -1, so the list shows no
// choice and SelectedEntry yields an empty string although the box is ticked. Both controls are
// locked in that case too, until UnlockPresets.
bool TfrmFilter::PresetAndLockItemType(std::string_view entry) {
    chkWear->setChecked(true);
    chkWear->setEnabled(false);
    cbWear->setCurrentIndex(cbWear->findText(FromGameText(entry)));
    cbWear->setEnabled(false);
    return cbWear->currentIndex() >= 0;
}

// Only enables the controls again; the preset values stay as ordinary choices that the user can
// change or clear. The casts give the list one element type, which it needs to be deduced.
void TfrmFilter::UnlockPresets() {
    for (QWidget* control : {static_cast<QWidget*>(grpClass), static_cast<QWidget*>(grpAlign),
                             static_cast<QWidget*>(chkWear), static_cast<QWidget*>(cbWear)})
        control->setEnabled(true);
}

// Lets the align choice follow the class choice, starting from the align chosen so far.
void TfrmFilter::grpClassClick() {
    grpAlign->SetItemIndex(AlignChoiceOnClassChoice(grpClass->ItemIndex(), grpAlign->ItemIndex()));
}

// A locked control keeps its preset; every other goes back to its start value.
void TfrmFilter::btnClearClick() {
    // A disabled control is a locked one; no separate flag records the lock.
    for (RadioGroup* group : {grpClass, grpAlign})
        if (group->isEnabled())
            group->ClearChoice();
    // Looking them up by type reaches every check box in the group, "In-game items only" included.
    for (QCheckBox* check : GroupBox1->findChildren<QCheckBox*>())
        if (check->isEnabled())
            check->setChecked(false);
    for (QComboBox* list : {cbWear, cbMagic})
        if (list->isEnabled())
            list->setCurrentIndex(-1);
    // The spin edits are never locked, so they need no test, and neither do the search edits
    // below.
    for (SpinEdit* edit : GroupBox1->findChildren<SpinEdit*>())
        edit->setValue(edit->minimum());
    for (QLineEdit* edit : {edtName, edtOther})
        edit->clear();
}

// Reads the controls into new criteria and closes the dialog as accepted. The order counts: the
// align choice is settled before its keyword is read, and the criteria are stored before accept().
void TfrmFilter::btnOKClick() {
    // 1. Off the screen before the evaluation starts.
    hide();
    // 2. Nephandi filters as evil, whatever the align choice.
    grpAlign->SetItemIndex(FilterAlignChoice(grpClass->ItemIndex(), grpAlign->ItemIndex()));

    // Built from scratch each time, so nothing from an earlier "Set Filter" carries over.
    FilterCriteria criteria;
    criteria.ClassKeyword = ClassKeywordOf(grpClass->ItemIndex());       // 3.
    criteria.AlignKeyword = AlignKeywordOf(grpAlign->ItemIndex());       // 4.
    criteria.ItemType = ItemTypeOfEntry(SelectedEntry(chkWear, cbWear)); // 5.
    criteria.MagicChoice = SelectedEntry(chkMagic, cbMagic);             // 6.
    criteria.MaxLevel = CheckedValue(chkLevel, seLevel);                 // 7.
    // `stat.Minimum` points to the criteria's member for that stat, so one loop fills them all; an
    // unticked stat gets 0.
    for (const StatMinimum& stat : StatMinimums)
        criteria.*stat.Minimum = CheckedMinimum(*this, stat.Stat);
    criteria.OtherText = CheckedSearchText(chkOther, edtOther); // 8.
    criteria.NameText = CheckedSearchText(chkName, edtName);
    criteria.InGameOnly = chkInGame->isChecked(); // 9.
    criteria_ = std::move(criteria);              // 10. for the caller to apply

    // Hiding the dialog did not make it accepted; this does. AskForCriteria goes on only after
    // this method has returned, and by then finds both the result and the criteria.
    accept();
}
