#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

class ItemList;
class ItemGridRows;

// What merging other players' item files did.
struct ItemFileMergeResult {
    int added = 0;    // records the list lacked
    int improved = 0; // existing records that took a better field, each counted once
    int left = 0;     // records that brought nothing better
    // The ItemKey of each record added, in the order of the files.
    std::vector<std::string> addedItems;
    // One text a line that is no item record and was skipped: "PATH, line N: WHAT".
    std::vector<std::string> malformedLines;
};

// No record comes near this; a longer line is taken for a file that is no item file.
constexpr size_t MaxRecordBytes = size_t{1} << 20;

// Takes each record of the item files as if the log block of its item had been read: a record
// the list lacks is added, an existing one keeps the best of both by the keep-best rules, field
// by field, and its other fields stay. The grid then shows each record added or improved once,
// as the list holds it at the end, in list order, as after an import. Every file is read whole
// first: when one cannot be (missing, not a regular file, binary, a line longer than
// MaxRecordBytes) the merge throws OrvError "Cannot merge PATH: REASON" and nothing changes.
ItemFileMergeResult MergeItemFiles(std::span<const std::string> paths, ItemList& items,
                                   ItemGridRows& grid);

// Why the line is no item record: empty when it is one. A record has 23 fields, begins with its
// item key, names its item, and holds whole numbers (or nothing) in the fields the game gives as
// numbers.
std::string MalformedRecordReason(std::string_view line);
