#pragma once

#include <string>

class ItemGridRows;
class ItemList;

// What a filter run reads and where it shows its result: the item list, the item grid, its
// status label and the "Cancel Filter" button. The main window provides it.
class FilterTarget {
public:
    virtual ~FilterTarget() = default;

    virtual const ItemList& FilterItems() const = 0;
    virtual ItemGridRows& FilterGrid() = 0;

    // Before the pass: the busy cursor, then the waiting window messages processed once.
    virtual void BeginFilterRun() = 0;
    // The status label above the grid.
    virtual void SetFilterStatus(const std::string& text) = 0;
    // Makes the "Cancel Filter" button visible.
    virtual void ShowCancelFilter() = 0;
    // After the pass, also when it ends with an error: the normal cursor again.
    virtual void EndFilterRun() = 0;
};
