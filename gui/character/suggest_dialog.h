#pragma once

#include <functional>
#include <string>

#include <QDialog>

#include "core/character/profile_record.h"
#include "core/suggest/suggest_items.h"

class ItemList;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class SpinEdit;

// "Suggest" of the character view: the best items for the shown profile beside its current
// ones, with the totals of both. Nothing changes in the profile until the user takes a slot's
// suggestion with its "Take" button (or a double click on its row); the slot then takes the
// item as an item pick would, and the dialog shows the profile as it is now.
class TdlgSuggest : public QDialog {
    Q_OBJECT

public:
    // `shown` gives the profile as the panel shows it; `take` puts an item's name into a slot
    // (by row) as completing an item pick does.
    TdlgSuggest(const ItemList& items, std::function<Profile()> shown,
                std::function<void(int row, const std::string& name)> take,
                QWidget* parent = nullptr);

    // Suggests again with the weights, the level limit and the kept slots as they are set.
    void btnSuggestClick();
    // Takes the suggestion of the slot in that row.
    void TakeSlot(int row);
    // Takes every slot's suggestion that differs from its item.
    void TakeAll();

    QLineEdit* edtWeights;
    SpinEdit* seMaxLevel;
    // On at the start: items flagged not in game are not suggested.
    QCheckBox* chkInGame;
    QPushButton* btnSuggest;
    QPushButton* btnTakeAll;
    // One row a slot: "Keep", the slot, the current item, the suggested item, "Take".
    QTableWidget* sgSlots;
    // One row a total and one for the score: the total, now, with the suggestion.
    QTableWidget* sgTotals;
    // Says when the search stopped at its node budget.
    QLabel* lblSearch;
    QPushButton* btnClose;

    static constexpr int KeepColumn = 0;
    static constexpr int CurrentColumn = 2;
    static constexpr int SuggestedColumn = 3;
    static constexpr int TakeColumn = 4;

private:
    void CreateControls();
    SuggestRequest Request() const;
    // The current items and totals from the panel, beside the suggestion.
    void ShowSuggestion();

    const ItemList& items_;
    std::function<Profile()> shown_;
    std::function<void(int row, const std::string& name)> take_;
    Suggestion suggestion_;
    SuggestWeights weights_;
};
