#include "core/filter/apply_filter.h"

#include "core/base/parallel_ranges.h"
#include "core/filter/filter_match.h"
#include "core/store/item_grid_rows.h"
#include "core/store/item_list.h"

#include <string>
#include <vector>

namespace {

// Which records pass, in list order: the tests run on `jobs` threads, each over a stretch.
std::vector<const std::string*> Matches(const FilterMatcher& matcher, const ItemList& items,
                                        int jobs) {
    std::vector<const std::string*> records;
    records.reserve(static_cast<size_t>(items.Count()));
    for (const std::string& record : items)
        records.push_back(&record);
    std::vector<char> passes(records.size());
    ForEachStretch(records.size(), jobs, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i)
            passes[i] = matcher.Matches(*records[i]);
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
    int count = 0;
    for (const std::string* record : Matches(matcher, items, jobs)) {
        ++count;
        if (count >= grid.RowCount())
            grid.SetRowCount(grid.RowCount() + FilterRowStep);
        grid.FillGridRow(count, *record);
    }
    ShowWrittenRows(grid, count);
    return count;
}
