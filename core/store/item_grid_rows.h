#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// The item grid as the core sees it: numbered rows (row 0 is the header) that each take the
// cells of one record.
class ItemGridRows {
public:
    virtual ~ItemGridRows() = default;
    virtual int RowCount() const = 0;
    virtual void SetRowCount(int rows) = 0;
    // Writes the 23 cells of `row` from the record; the row must exist.
    virtual void FillGridRow(int row, std::string_view record) = 0;
    // The same where the record's item key is at hand with its hash
    // (ItemList::HashedKey::Of(key).hash): a grid that keeps only keys need not read the record.
    virtual void FillGridRowOfKey(int row, std::string_view record, std::string_view key,
                                  size_t keyHash) {
        static_cast<void>(key);
        static_cast<void>(keyHash);
        FillGridRow(row, record);
    }
    // Empties the 23 cells of `row`.
    virtual void ClearGridRow(int row) = 0;
    // Writes record i into row firstRow + i, as FillGridRow does; a grid may write them on
    // `jobs` threads. The rows must exist.
    virtual void FillGridRows(int firstRow, std::span<const std::string_view> records, int jobs) {
        static_cast<void>(jobs);
        for (const std::string_view record : records)
            FillGridRow(firstRow++, record);
    }
};

// Sizes the grid to show exactly the `count` rows written from row 1 on, or one empty row when
// none was written.
inline void ShowWrittenRows(ItemGridRows& grid, int count) {
    if (count == 0) {
        grid.SetRowCount(2);
        grid.ClearGridRow(1);
    } else {
        grid.SetRowCount(count + 1);
    }
}
