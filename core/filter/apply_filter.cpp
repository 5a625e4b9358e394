#include "core/filter/apply_filter.h"

#include "core/base/parallel_ranges.h"
#include "core/filter/filter_match.h"
#include "core/store/item_grid_rows.h"
#include "core/store/item_list.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

// Which records pass, in list order: the tests run on `jobs` threads, each over a stretch of
// the list.
std::vector<std::string_view> Matches(const FilterMatcher& matcher, const ItemList& items,
                                      int jobs) {
    std::vector<std::string_view> records(static_cast<size_t>(items.Count()));
    std::vector<char> passes(records.size());
    ForEachStretch(records.size(), jobs, [&](size_t begin, size_t end) {
        auto record = items.IteratorAt(static_cast<int>(begin));
        for (size_t i = begin; i < end; ++i, ++record) {
            records[i] = *record;
            passes[i] = matcher.Matches(records[i]);
        }
    });
    size_t kept = 0;
    for (size_t i = 0; i < records.size(); ++i)
        if (passes[i])
            records[kept++] = records[i];
    records.resize(kept);
    return records;
}

} // namespace

int FillGridWithMatches(const FilterCriteria& criteria, const ItemList& items, ItemGridRows& grid,
                        int jobs) {
    const FilterMatcher matcher(criteria);
    const std::vector<std::string_view> matches = Matches(matcher, items, jobs);
    const int count = static_cast<int>(matches.size());
    // The grid grows by its steps as it would with one match written after the other.
    while (count >= grid.RowCount())
        grid.SetRowCount(grid.RowCount() + FilterRowStep);
    grid.FillGridRows(1, matches, jobs);
    ShowWrittenRows(grid, count);
    return count;
}
