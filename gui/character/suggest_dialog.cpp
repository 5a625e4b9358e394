/*
 * Compares the shown profile's items and totals with the result of a search, and hands over the
 * suggestions the user takes. The constructor builds the controls and runs a first search; each
 * later search reads the weights, builds a request from the profile and the controls, and keeps
 * the result in `suggestion_`. Taking a slot goes through the `take_` callback, after which the
 * tables are filled again from a fresh `shown_()`. The dialog holds no copy of the profile between
 * calls, so the "now" side follows whatever the callback did.
 */
#include "gui/character/suggest_dialog.h"

#include <array>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/character/equipment_slots.h"
#include "core/character/stat_totals.h"
#include "gui/widgets/error_handler.h"
#include "gui/widgets/game_text.h"
#include "gui/widgets/spin_edit.h"
#include "gui/widgets/window_font.h"

namespace {

// The upper end of the "Max level" input only; its lower end, 0, is shown as "any".
constexpr int HighestLevel = 999;

// The result labels in the order of their names.
std::array<const std::string*, TotalStatCount> LabelsOf(const StatTotals& totals) {
    // The pointers lead into `totals`, which must outlive the array, so pass a named object and
    // not a temporary. There are 16 entries here: with a larger TotalStatCount the rest would be
    // null, and ShowSuggestion dereferences each one.
    return {&totals.ResultST,   &totals.ResultDE,   &totals.ResultCO,   &totals.ResultIN,
            &totals.ResultWI,   &totals.ResultLK,   &totals.ResultCH,   &totals.ResultHR,
            &totals.ResultDR,   &totals.ResultHP,   &totals.ResultMP,   &totals.ResultSvSp,
            &totals.ResultSvBr, &totals.ResultSvPo, &totals.ResultSvPa, &totals.ResultSvRo};
}

// The caller owns the cell until setItem hands it to a table. Only the editable flag is taken
// away, so the cell can still be selected and, for "Keep", made checkable.
QTableWidgetItem* ReadOnlyCell(const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    return cell;
}

// The text now in `column` and the suggested one in the next, that one bold when they differ.
void ShowPair(QTableWidget& table, int row, int column, const QString& now,
              const QString& suggested) {
    // setItem deletes the cell that was there before, so every refresh starts with new cells and
    // no bold font is left over from an earlier suggestion.
    table.setItem(row, column, ReadOnlyCell(now));
    QTableWidgetItem* cell = ReadOnlyCell(suggested);
    QFont font = table.font();
    font.setBold(suggested != now);
    cell->setFont(font);
    table.setItem(row, column + 1, cell);
}

// The number of headers sets the number of columns, so a column without a caption still needs its
// empty string.
QTableWidget* Table(int rows, const QStringList& headers, QWidget* parent) {
    auto* table = new QTableWidget(rows, static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(20);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return table;
}

} // namespace

// The order matters: CreateControls writes `weights_` into the edit, and btnSuggestClick reads
// that edit and the "Keep" cells, so the controls must exist before the first search.
TdlgSuggest::TdlgSuggest(const ItemList& items, std::function<Profile()> shown,
                         std::function<void(int row, const std::string& name)> take,
                         QWidget* parent)
    : QDialog(parent), items_(items), shown_(std::move(shown)), take_(std::move(take)),
      weights_(DefaultSuggestWeights()) {
    setWindowTitle("Suggest");
    setFont(WindowFont());
    CreateControls();
    btnSuggestClick();
}

void TdlgSuggest::CreateControls() {
    auto* settings = new QHBoxLayout;
    settings->addWidget(new QLabel("Weights", this));
    edtWeights = new QLineEdit(QString::fromStdString(FormatSuggestWeights(weights_)), this);
    settings->addWidget(edtWeights, 1);
    settings->addWidget(new QLabel("Max level", this));
    // Qt shows the special text in place of the lowest value, so 0 reads as "any" and goes into
    // the request as 0.
    seMaxLevel = new SpinEdit(0, HighestLevel, 1, 0, this);
    seMaxLevel->setSpecialValueText("any");
    settings->addWidget(seMaxLevel);
    chkInGame = new QCheckBox("In-game items only", this);
    chkInGame->setChecked(true);
    settings->addWidget(chkInGame);
    btnSuggest = new QPushButton("Suggest", this);
    settings->addWidget(btnSuggest);

    // The captions stand in the order of the column constants: 0 "Keep", 1 the slot, 2 "Current",
    // 3 "Suggested", 4 the button.
    sgSlots = Table(EquipmentSlotCount, {"Keep", "Slot", "Current", "Suggested", ""}, this);
    for (int row = 0; row < EquipmentSlotCount; ++row) {
        auto* keep = ReadOnlyCell("");
        // The flag lets the user toggle the box, and the check state set next makes the box appear
        // at all. NoEditTriggers does not stop the toggling.
        keep->setFlags(keep->flags() | Qt::ItemIsUserCheckable);
        keep->setCheckState(Qt::Unchecked);
        sgSlots->setItem(row, KeepColumn, keep);
        sgSlots->setItem(row, 1, ReadOnlyCell(FromGameText(EquipmentSlots[row])));
        auto* takeButton = new QPushButton("Take", sgSlots);
        // `row` is captured by value, since each button must remember its own row after the loop
        // has moved on.
        connect(takeButton, &QPushButton::clicked, this, Guarded([this, row] { TakeSlot(row); }));
        sgSlots->setCellWidget(row, TakeColumn, takeButton);
    }
    sgSlots->setColumnWidth(KeepColumn, 40);
    sgSlots->setColumnWidth(1, 70);
    sgSlots->setColumnWidth(CurrentColumn, 190);
    sgSlots->setColumnWidth(SuggestedColumn, 190);
    sgSlots->setColumnWidth(TakeColumn, 50);
    sgSlots->setMinimumWidth(560);
    // The column is ignored, so a double click anywhere on the row takes its suggestion.
    connect(sgSlots, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { RunGuarded([&] { TakeSlot(row); }); });

    // The extra row, at index TotalStatCount, holds the score.
    sgTotals = Table(TotalStatCount + 1, {"Now", "Suggested"}, this);
    sgTotals->setMinimumWidth(200);

    auto* tables = new QHBoxLayout;
    tables->addWidget(sgSlots, 3);
    tables->addWidget(sgTotals, 1);

    lblSearch = new QLabel(this);
    btnTakeAll = new QPushButton("Take all", this);
    btnClose = new QPushButton("Close", this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblSearch, 1);
    bottom->addWidget(btnTakeAll);
    bottom->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settings);
    layout->addLayout(tables);
    layout->addLayout(bottom);
    resize(860, 640);

    connect(btnSuggest, &QPushButton::clicked, this, Guarded([this] { btnSuggestClick(); }));
    connect(btnTakeAll, &QPushButton::clicked, this, Guarded([this] { TakeAll(); }));
    // Closing has nothing to confirm or roll back, because each take has already gone through
    // `take_`.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

// Starts from the profile as it is now and adds the dialog's settings. The "Keep" cells are never
// null here: CreateControls makes one for each row, and ShowSuggestion writes only columns 2 and
// 3. The weights come from `weights_`, not from the edit, so the edit has to be parsed before this
// is called.
SuggestRequest TdlgSuggest::Request() const {
    SuggestRequest request = SuggestRequestFor(shown_());
    for (int row = 0; row < EquipmentSlotCount; ++row)
        request.Kept[row] = sgSlots->item(row, KeepColumn)->checkState() == Qt::Checked;
    request.MaxLevel = seMaxLevel->value();
    request.InGameOnly = chkInGame->isChecked();
    request.Weights = weights_;
    return request;
}

// The weights are read first: wrong ones end the action with their message, and the last
// suggestion stays.
void TdlgSuggest::btnSuggestClick() {
    weights_ = ParseSuggestWeights(edtWeights->text().toStdString());
    suggestion_ = SuggestItems(Request(), items_);
    ShowSuggestion();
}

// A double click gets here even when the row's "Take" button is disabled, so equal names are
// checked again and `take_` is not called for no change.
void TdlgSuggest::TakeSlot(int row) {
    const std::string& name = suggestion_.Slots[row];
    if (name == shown_().Slots[row])
        return;
    take_(row, name);
    ShowSuggestion();
}

void TdlgSuggest::TakeAll() {
    // One snapshot serves the whole loop, since each row is compared only with its own slot. The
    // tables are refreshed once, after the last take.
    const Profile profile = shown_();
    for (int row = 0; row < EquipmentSlotCount; ++row)
        if (suggestion_.Slots[row] != profile.Slots[row])
            take_(row, suggestion_.Slots[row]);
    ShowSuggestion();
}

// Each row shows now and with the suggestion; the suggestion is bold where the two differ.
void TdlgSuggest::ShowSuggestion() {
    const Profile profile = shown_();
    for (int row = 0; row < EquipmentSlotCount; ++row) {
        const std::string& current = profile.Slots[row];
        const std::string& suggested = suggestion_.Slots[row];
        // ShowPair fills the given column and the one after it, so SuggestedColumn has to stay
        // CurrentColumn + 1.
        ShowPair(*sgSlots, row, CurrentColumn, FromGameText(current), FromGameText(suggested));
        sgSlots->cellWidget(row, TakeColumn)->setEnabled(suggested != current);
    }

    // The current totals are computed afresh on every refresh, while the suggested ones are those
    // stored by the last search.
    const StatTotals now =
        RecalculateStats(profile.ClassIndex, profile.Stats, profile.Slots, items_);
    const auto nowLabels = LabelsOf(now), suggestedLabels = LabelsOf(suggestion_.Totals);
    for (int total = 0; total < TotalStatCount; ++total)
        ShowPair(*sgTotals, total, 0, FromGameText(*nowLabels[total]),
                 FromGameText(*suggestedLabels[total]));
    // The current score uses the weights of the last successful parse, the same ones the search
    // was given. Text typed into the edit since then does not count, so the two scores stay
    // comparable.
    ShowPair(*sgTotals, TotalStatCount, 0,
             "score=" + QString::number(WeightedScore(now.Values, weights_)),
             "score=" + QString::number(suggestion_.Score));
    // The empty text removes the message of an earlier search that had stopped early.
    lblSearch->setText(suggestion_.Exact ? QString()
                                         : "The search stopped at its node budget: this is the "
                                           "best set it found, not one proven the best.");
}
