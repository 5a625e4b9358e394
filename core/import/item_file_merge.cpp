/*
 * Merges item files into the list in two passes. Every file is first read whole and checked, so
 * that one refused with OrvError leaves the list untouched; then the lines go in one by one, in
 * file order. A line is skipped as malformed, added when its key is new, or merged into the record
 * found. The keys of records added or improved gather in a ChangedRecords, and the grid is filled
 * from it only at the end, when the texts are final.
 */
#include "core/import/item_file_merge.h"

#include "core/base/orv_error.h"
#include "core/base/text.h"
#include "core/import/changed_records.h"
#include "core/import/keep_best.h"
#include "core/platform/whole_file.h"
#include "core/store/data_file.h"
#include "core/store/grid_columns.h"
#include "core/store/item_grid_rows.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

constexpr std::array NumberFields = {FieldLv, FieldAC, FieldACMod, FieldD1,   FieldD2,
                                     FieldHR, FieldDR, FieldWgt,   FieldValue};

std::vector<std::string> ReadWholeItemFile(const std::string& path) {
    std::string text, problem;
    switch (ReadWholeFile(path, text, problem)) {
    case WholeFileRead::Read:
        break;
    case WholeFileRead::Missing:
        problem = std::strerror(ENOENT);
        [[fallthrough]];
    case WholeFileRead::Failed:
        throw OrvError("Cannot merge " + path + ": " + problem);
    }
    std::vector<std::string> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string where = "Cannot merge " + path + ": line " + std::to_string(i + 1);
        if (lines[i].find('\0') != std::string::npos)
            throw OrvError(where + " holds a NUL byte; this is no item file");
        if (lines[i].size() > MaxRecordBytes)
            throw OrvError(where + " is longer than 1 MB; this is no item file");
    }
    return lines;
}

} // namespace

std::string MalformedRecordReason(std::string_view line) {
    // The bars stand between fields, so a line with 22 of them has 23 fields.
    const size_t fields = static_cast<size_t>(std::count(line.begin(), line.end(), '|')) + 1;
    if (fields != ItemFieldCount)
        return Counted(static_cast<int64_t>(fields), "field") + " where a record has " +
               std::to_string(ItemFieldCount);
    const std::string_view name = GetFieldView(line, FieldName);
    if (name.empty())
        return "no name";
    // ChangedRecords looks records up by the key text they begin with, so a line with other
    // spacing around its type or name is refused here.
    if (!line.starts_with(ItemKey(GetFieldView(line, FieldType), name)))
        return "it does not begin as a record does, with \"TYPE | NAME  |\"";
    for (const int field : NumberFields) {
        const std::string_view value = GetFieldView(line, field);
        if (!value.empty() && !ParseInteger(value))
            return std::string(ColumnHeaders[field]) + " is not a whole number";
    }
    return {};
}

ItemFileMergeResult MergeItemFiles(std::span<const std::string> paths, ItemList& items,
                                   ItemGridRows& grid) {
    std::vector<std::vector<std::string>> files;
    for (const std::string& path : paths)
        files.push_back(ReadWholeItemFile(path));

    ItemFileMergeResult result;
    ChangedRecords changed;
    for (size_t file = 0; file < files.size(); ++file) {
        for (size_t i = 0; i < files[file].size(); ++i) {
            const std::string_view other = TrimView(files[file][i]);
            if (other.empty())
                continue;
            if (const std::string reason = MalformedRecordReason(other); !reason.empty()) {
                result.malformedLines.push_back(paths[file] + ", line " + std::to_string(i + 1) +
                                                ": " + reason);
                continue;
            }
            // Looked up afresh for each line, as adds and deletes can shift positions; a key
            // repeated in a later line thus meets the record an earlier one added.
            const int position =
                items.FindItem(GetFieldView(other, FieldType), GetFieldView(other, FieldName));
            if (position < 0) {
                if (items.Add(std::string(other))) {
                    ++result.added;
                    result.addedItems.push_back(
                        ItemKey(GetFieldView(other, FieldType), GetFieldView(other, FieldName)));
                    changed.Note(other);
                } else {
                    ++result.left; // the list holds the same line in other letter case
                }
                continue;
            }
            // A copy, so that the list's own text stays as it was and the comparison below tells
            // whether any field got better.
            std::string record = items.At(position);
            KeepBestOf(record, other);
            if (record == items.At(position)) {
                ++result.left;
                continue;
            }
            // Deleted first, while the position still names the old record. The key is noted
            // before the move below takes the text away.
            items.Delete(position);
            changed.Note(record);
            items.Add(std::move(record));
        }
    }
    // A key noted several times comes back once, so 5 records here with 2 added make 3 improved.
    // The views point into the list, which must not change until the grid is filled.
    const std::vector<std::string_view> records = changed.InListOrder(items);
    ShowRecordRows(grid, records, 1);
    // A record added and then improved by a later line counts as added.
    result.improved = static_cast<int>(records.size()) - result.added;
    return result;
}
