#include "core/filter/apply_filter.h"

#include "core/filter/filter_match.h"
#include "core/filter/filter_target.h"
#include "core/store/item_grid_rows.h"
#include "core/store/item_list.h"

#include <string>

namespace {

class FilterRunScope {
public:
    explicit FilterRunScope(FilterTarget& target) : target_(target) { target_.BeginFilterRun(); }
    ~FilterRunScope() { target_.EndFilterRun(); }
    FilterRunScope(const FilterRunScope&) = delete;
    FilterRunScope& operator=(const FilterRunScope&) = delete;

private:
    FilterTarget& target_;
};

} // namespace

int FillGridWithMatches(const FilterCriteria& criteria, const ItemList& items, ItemGridRows& grid) {
    const FilterMatcher matcher(criteria);
    int count = 0;
    for (const std::string& record : items) {
        if (!matcher.Matches(record))
            continue;
        ++count;
        if (count >= grid.RowCount())
            grid.SetRowCount(grid.RowCount() + FilterRowStep);
        grid.FillGridRow(count, record);
    }
    ShowWrittenRows(grid, count);
    return count;
}

int ApplyFilter(const FilterCriteria& criteria, FilterTarget& target) {
    const FilterRunScope run(target);
    const int count = FillGridWithMatches(criteria, target.FilterItems(), target.FilterGrid());
    target.SetFilterStatus(std::to_string(count) + " items filtered");
    target.ShowCancelFilter();
    return count;
}
