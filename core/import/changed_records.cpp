#include "core/import/changed_records.h"

#include "core/base/parallel_ranges.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"

#include <algorithm>
#include <limits>

namespace {

// The lines found in list order, each once. Sorting them costs n log n; laying them out by
// position costs a walk over the whole list, which is less once they are more than one in 64
// of it.
std::vector<std::string_view> InPositionOrder(std::vector<ItemList::FoundLine> found,
                                              int listCount) {
    std::erase_if(found, [](const ItemList::FoundLine& line) { return line.position < 0; });
    std::vector<std::string_view> lines;
    lines.reserve(found.size());
    if (found.size() * 64 < static_cast<size_t>(listCount)) {
        const auto byPosition = [](const ItemList::FoundLine& a, const ItemList::FoundLine& b) {
            return a.position < b.position;
        };
        std::sort(found.begin(), found.end(), byPosition);
        for (size_t i = 0; i < found.size(); ++i)
            if (i == 0 || found[i].position != found[i - 1].position)
                lines.push_back(found[i].line);
        return lines;
    }
    // A line found begins with its key, so that an empty one is a position without a line.
    std::vector<std::string_view> atPosition(static_cast<size_t>(listCount));
    for (const ItemList::FoundLine& line : found)
        atPosition[static_cast<size_t>(line.position)] = line.line;
    for (const std::string_view line : atPosition)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

} // namespace

void ChangedRecords::Note(std::string_view record) {
    const std::string_view key = record.substr(0, ShortestItemKeyLength(record));
    NoteKey(key, ItemList::HashedKey::Of(key).hash);
}

void ChangedRecords::NoteKey(std::string_view key, size_t keyHash) {
    keys_.append(key);
    keyEnds_.push_back(keys_.size());
    hashes_.push_back(keyHash);
}

std::vector<std::string_view> ChangedRecords::InListOrder(const ItemList& items, int jobs) const {
    std::vector<ItemList::HashedKey> keys(keyEnds_.size());
    ForEachStretch(keys.size(), jobs, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const size_t keyBegin = i == 0 ? 0 : keyEnds_[i - 1];
            const std::string_view key =
                std::string_view(keys_).substr(keyBegin, keyEnds_[i] - keyBegin);
            keys[i] = {key, hashes_[i], ShortestItemKeyLength(key)};
        }
    });
    return InPositionOrder(items.FindLines(keys, jobs), items.Count());
}

int ChangedRecords::RowCount() const {
    return std::numeric_limits<int>::max();
}

void ShowRecordRows(ItemGridRows& grid, std::span<const std::string_view> records, int jobs) {
    const int count = static_cast<int>(records.size());
    ShowWrittenRows(grid, count);
    if (count > 0)
        grid.FillGridRows(1, records, jobs);
}
