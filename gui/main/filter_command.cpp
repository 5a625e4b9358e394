// The filter command of the main window: "Set Filter".

#include "gui/main/frm_orv.h"

#include "core/filter/apply_filter.h"
#include "core/filter/filter_criteria.h"
#include "gui/filter/filter_dialog.h"
#include "gui/widgets/busy_cursor.h"
#include "gui/widgets/string_grid.h"

#include <QPushButton>

#include <optional>

// Runs once, after FormCreate: the dialog keeps its settings for the rest of the run.
void TfrmOrv::CreateFilterDialog() {
    frmFilter = new TfrmFilter(this);
}

// The grid takes the focus whatever the dialog's result; the filter run leaves it there.
void TfrmOrv::btnFilterClick() {
    const std::optional<FilterCriteria> criteria = frmFilter->AskForCriteria();
    sgOrv->setFocus();
    if (criteria)
        ApplyFilter(*criteria);
}

// A filter run: the grid shows the matching items, the label their count, and "Cancel Filter"
// shows, also when nothing matches.
void TfrmOrv::ApplyFilter(const FilterCriteria& criteria) {
    const BusyCursor busy;
    ShowCount(FillGridWithMatches(criteria, *Items, GridRows()), ItemsFilteredText);
    btnShowAll->show();
}
