#pragma once

#include "core/store/item_grid_rows.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ItemList;

// The records an import or a merge changed, noted by their item keys as they change: as the
// grid rows of a LogImport, a record written into a row is noted, not kept. The list then gives
// each of them once, with its final text, in list order.
class ChangedRecords : public ItemGridRows {
public:
    // Notes the item key the record begins with.
    void Note(std::string_view record);
    // Notes the key with its hash (ItemList::HashedKey::Of(key).hash).
    void NoteKey(std::string_view key, size_t keyHash);

    // The lines of `items` that begin with the keys noted, each once, in list order: the list's
    // own lines, valid until it changes. A key the list no longer holds gives none. The keys are
    // looked up on `jobs` threads.
    std::vector<std::string_view> InListOrder(const ItemList& items, int jobs = 1) const;

    // As grid rows: every row is there, and a record written into one is noted.
    int RowCount() const override;
    void SetRowCount(int) override {}
    void FillGridRow(int, std::string_view record) override { Note(record); }
    void FillGridRowOfKey(int, std::string_view, std::string_view key, size_t keyHash) override {
        NoteKey(key, keyHash);
    }
    void ClearGridRow(int) override {}

private:
    std::string keys_;            // the keys noted, one after the other
    std::vector<size_t> keyEnds_; // where each of them ends in keys_
    std::vector<size_t> hashes_;  // the hash of each
};

// Sizes the grid to show exactly these records from row 1 on, or one empty row when there are
// none, and writes them, on `jobs` threads where the grid can.
void ShowRecordRows(ItemGridRows& grid, std::span<const std::string_view> records, int jobs);
