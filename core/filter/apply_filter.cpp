#include "core/filter/apply_filter.h"

#include "core/filter/filter_match.h"
#include "core/store/item_grid_rows.h"
#include "core/store/item_list.h"

#include <string>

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
