#include "gui/character/suggest_dialog.h"

#include <array>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/character/equipment_slots.h"
#include "core/character/stat_totals.h"
#include "gui/main/error_handler.h"
#include "gui/widgets/game_text.h"
#include "gui/widgets/spin_edit.h"

namespace {

constexpr int HighestLevel = 999;

// The result labels in the order of their names.
std::array<const std::string*, TotalStatCount> LabelsOf(const StatTotals& totals) {
    return {&totals.ResultST,   &totals.ResultDE,   &totals.ResultCO,   &totals.ResultIN,
            &totals.ResultWI,   &totals.ResultLK,   &totals.ResultCH,   &totals.ResultHR,
            &totals.ResultDR,   &totals.ResultHP,   &totals.ResultMP,   &totals.ResultSvSp,
            &totals.ResultSvBr, &totals.ResultSvPo, &totals.ResultSvPa, &totals.ResultSvRo};
}

QTableWidgetItem* ReadOnlyCell(const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    return cell;
}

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

TdlgSuggest::TdlgSuggest(const ItemList& items, std::function<Profile()> shown,
                         std::function<void(int row, const std::string& name)> take,
                         QWidget* parent)
    : QDialog(parent), items_(items), shown_(std::move(shown)), take_(std::move(take)),
      weights_(DefaultSuggestWeights()) {
    setWindowTitle("Suggest");
    CreateControls();
    btnSuggestClick();
}

void TdlgSuggest::CreateControls() {
    auto* settings = new QHBoxLayout;
    settings->addWidget(new QLabel("Weights", this));
    edtWeights = new QLineEdit(QString::fromStdString(FormatSuggestWeights(weights_)), this);
    settings->addWidget(edtWeights, 1);
    settings->addWidget(new QLabel("Max level", this));
    seMaxLevel = new SpinEdit(0, HighestLevel, 1, 0, this);
    seMaxLevel->setSpecialValueText("any");
    settings->addWidget(seMaxLevel);
    btnSuggest = new QPushButton("Suggest", this);
    settings->addWidget(btnSuggest);

    sgSlots = Table(EquipmentSlotCount, {"Keep", "Slot", "Current", "Suggested", ""}, this);
    for (int row = 0; row < EquipmentSlotCount; ++row) {
        auto* keep = ReadOnlyCell("");
        keep->setFlags(keep->flags() | Qt::ItemIsUserCheckable);
        keep->setCheckState(Qt::Unchecked);
        sgSlots->setItem(row, KeepColumn, keep);
        sgSlots->setItem(row, 1, ReadOnlyCell(FromGameText(EquipmentSlots[row])));
        auto* takeButton = new QPushButton("Take", sgSlots);
        connect(takeButton, &QPushButton::clicked, this, Guarded([this, row] { TakeSlot(row); }));
        sgSlots->setCellWidget(row, TakeColumn, takeButton);
    }
    sgSlots->setColumnWidth(KeepColumn, 40);
    sgSlots->setColumnWidth(1, 70);
    sgSlots->setColumnWidth(CurrentColumn, 190);
    sgSlots->setColumnWidth(SuggestedColumn, 190);
    sgSlots->setColumnWidth(TakeColumn, 50);
    sgSlots->setMinimumWidth(560);
    connect(sgSlots, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { RunGuarded([&] { TakeSlot(row); }); });

    sgTotals = Table(TotalStatCount + 1, {"Now", "Suggested"}, this);
    sgTotals->setMinimumWidth(200);

    auto* tables = new QHBoxLayout;
    tables->addWidget(sgSlots, 3);
    tables->addWidget(sgTotals, 1);

    lblSearch = new QLabel(this);
    btnClose = new QPushButton("Close", this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblSearch, 1);
    bottom->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settings);
    layout->addLayout(tables);
    layout->addLayout(bottom);
    resize(860, 640);

    connect(btnSuggest, &QPushButton::clicked, this, Guarded([this] { btnSuggestClick(); }));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

SuggestRequest TdlgSuggest::Request() const {
    SuggestRequest request = SuggestRequestFor(shown_());
    for (int row = 0; row < EquipmentSlotCount; ++row)
        request.Kept[row] = sgSlots->item(row, KeepColumn)->checkState() == Qt::Checked;
    request.MaxLevel = seMaxLevel->value();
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

void TdlgSuggest::TakeSlot(int row) {
    const std::string& name = suggestion_.Slots[row];
    if (name == shown_().Slots[row])
        return;
    take_(row, name);
    ShowSuggestion();
}

void TdlgSuggest::ShowSuggestion() {
    const Profile profile = shown_();
    for (int row = 0; row < EquipmentSlotCount; ++row) {
        const std::string& current = profile.Slots[row];
        const std::string& suggested = suggestion_.Slots[row];
        sgSlots->setItem(row, CurrentColumn, ReadOnlyCell(FromGameText(current)));
        sgSlots->setItem(row, SuggestedColumn, ReadOnlyCell(FromGameText(suggested)));
        if (suggested != current) {
            QFont bold = sgSlots->font();
            bold.setBold(true);
            sgSlots->item(row, SuggestedColumn)->setFont(bold);
        }
        sgSlots->cellWidget(row, TakeColumn)->setEnabled(suggested != current);
    }

    const StatTotals now =
        RecalculateStats(profile.ClassIndex, profile.Stats, profile.Slots, items_);
    const auto nowLabels = LabelsOf(now), suggestedLabels = LabelsOf(suggestion_.Totals);
    for (int total = 0; total < TotalStatCount; ++total) {
        sgTotals->setItem(total, 0, ReadOnlyCell(FromGameText(*nowLabels[total])));
        sgTotals->setItem(total, 1, ReadOnlyCell(FromGameText(*suggestedLabels[total])));
    }
    sgTotals->setItem(
        TotalStatCount, 0,
        ReadOnlyCell("score=" + QString::number(WeightedScore(now.Values, weights_))));
    sgTotals->setItem(TotalStatCount, 1,
                      ReadOnlyCell("score=" + QString::number(suggestion_.Score)));
    lblSearch->setText(suggestion_.Exact ? QString()
                                         : "The search stopped at its node budget: this is the "
                                           "best set it found, not one proven the best.");
}
