#include "core/filter/apply_filter.h"

#include "core/base/parallel_ranges.h"
#include "core/filter/filter_match.h"
#include "core/store/item_grid_rows.h"
#include "core/store/item_list.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

// Writes matches into grid rows 1 onwards, a batch at a time: a batch's records are still in
// the cache when they are copied into the grid. The grid grows by its steps as it would with
// one match written after the other.
class MatchWriter {
public:
    explicit MatchWriter(ItemGridRows& grid) : grid_(grid) { batch_.reserve(BatchSize); }

    void Add(std::string_view record) {
        batch_.push_back(record);
        if (batch_.size() == BatchSize)
            Flush();
    }
    void AddAll(const std::vector<std::string_view>& records, int jobs) {
        Flush();
        Write(records, jobs);
    }
    // Writes what is left and returns the number of matches written.
    int Finish() {
        Flush();
        return written_;
    }

private:
    static constexpr size_t BatchSize = 256;

    void Flush() {
        Write(batch_, 1);
        batch_.clear();
    }
    void Write(const std::vector<std::string_view>& records, int jobs) {
        if (records.empty())
            return;
        const int count = written_ + static_cast<int>(records.size());
        while (count >= grid_.RowCount())
            grid_.SetRowCount(grid_.RowCount() + FilterRowStep);
        grid_.FillGridRows(written_ + 1, records, jobs);
        written_ = count;
    }

    ItemGridRows& grid_;
    std::vector<std::string_view> batch_;
    int written_ = 0;
};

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
    MatchWriter writer(grid);
    if (StretchCount(static_cast<size_t>(items.Count()), jobs) == 1) {
        for (const std::string& record : items)
            if (matcher.Matches(record))
                writer.Add(record);
    } else {
        writer.AddAll(Matches(matcher, items, jobs), jobs);
    }
    const int count = writer.Finish();
    ShowWrittenRows(grid, count);
    return count;
}
