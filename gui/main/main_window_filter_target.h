#pragma once

#include "core/filter/filter_target.h"

class TfrmOrv;

// The main window as the filter dialog's target: its item list, its item grid, the status
// label and "Cancel Filter".
class MainWindowFilterTarget : public FilterTarget {
public:
    explicit MainWindowFilterTarget(TfrmOrv& window) : window_(window) {}

    const ItemList& FilterItems() const override;
    ItemGridRows& FilterGrid() override;
    void BeginFilterRun() override;
    void SetFilterStatus(const std::string& text) override;
    void ShowCancelFilter() override;
    void EndFilterRun() override;

private:
    TfrmOrv& window_;
};
