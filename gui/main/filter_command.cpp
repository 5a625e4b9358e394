// The filter command of the main window: "Set Filter".

#include "gui/main/frm_orv.h"

#include "gui/main/main_window_filter_target.h"
#include "gui/filter/filter_dialog.h"
#include "gui/widgets/string_grid.h"

// Runs once, after FormCreate: the dialog filters this window's grid for the rest of the run.
void TfrmOrv::CreateFilterDialog() {
    filterTarget_ = std::make_unique<MainWindowFilterTarget>(*this);
    frmFilter = new TfrmFilter(*filterTarget_, this);
}

// The dialog runs the filter itself before it closes with OK.
void TfrmOrv::btnFilterClick() {
    frmFilter->exec();
    sgOrv->setFocus();
}
