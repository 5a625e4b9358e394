#include "core/filter/apply_filter.h"

#include "core/base/parallel_ranges.h"
#include "core/filter/filter_index.h"
#include "core/filter/filter_match.h"
#include "core/store/item_grid_rows.h"

#include <string_view>
#include <vector>

namespace {

// Which records pass, in list order: the tests run on `jobs` threads, each over a stretch of
// the index.
std::vector<std::string_view> Matches(const FilterMatcher& matcher, const FilterIndex& index,
                                      int jobs) {
    std::vector<char> passes(index.Count());
    ForEachStretch(index.Count(), jobs, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i)
            passes[i] = matcher.Matches(index, i);
    });
    std::vector<std::string_view> records;
    for (size_t i = 0; i < passes.size(); ++i)
        if (passes[i])
            records.push_back(index.Record(i));
    return records;
}

// Writes the matches into grid rows 1 onwards. The grid grows in its steps to the size that
// writing one match after the other would give it, but in one change.
void WriteMatches(const std::vector<std::string_view>& records, ItemGridRows& grid, int jobs) {
    const auto count = static_cast<int>(records.size());
    int rows = grid.RowCount();
    while (count >= rows)
        rows += FilterRowStep;
    if (rows != grid.RowCount())
        grid.SetRowCount(rows);
    grid.FillGridRows(1, records, jobs);
}

} // namespace

int FillGridWithMatches(const FilterCriteria& criteria, const ItemList& items, FilterIndex& index,
                        ItemGridRows& grid, int jobs) {
    index.Update(items, jobs);
    const std::vector<std::string_view> records = Matches(FilterMatcher(criteria), index, jobs);
    WriteMatches(records, grid, jobs);
    const auto count = static_cast<int>(records.size());
    ShowWrittenRows(grid, count);
    return count;
}
