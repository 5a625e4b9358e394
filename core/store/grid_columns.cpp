/*
 * Turns a stored record into the texts of its grid row, and holds the header and width sample of
 * each column. CellsOfRecord splits and trims the fields and rewrites two of them; the tables and
 * the cells share the field numbers as index, so their order must follow the record's.
 */
#include "core/store/grid_columns.h"

#include "core/base/text.h"
#include "core/store/property_flags.h"
#include "core/store/record_fields.h"

const std::array<std::string_view, ItemFieldCount> ColumnHeaders = {
    "Type", "Name", "Lv", "AC", "-AC", "d1", "d2", "HR",  "DR",    "HP",         "MP",    "ST",
    "DE",   "CO",   "IN", "WI", "LK",  "CH", "MV", "Wgt", "Value", "Properties", "Other",
};

const std::array<std::string_view, ItemFieldCount> ColumnWidthSamples = {
    "container",
    "black hilted sword \"shieldbreaker\"",
    "50",
    "AC",
    "-AC",
    "10",
    "44",
    "HR",
    "DR",
    "100",
    "100",
    "-20",
    "-20",
    "-20",
    "-20",
    "-20",
    "-20",
    "-20",
    "-400",
    "Wgt",
    "2000000",
    "hdGMWCDVt+",
    "123456789012345678901234567890123456789012345678901234567890",
};

std::string ArmourModifierCell(std::string_view value) {
    // An empty value stays empty rather than becoming a bare "+"; "-20" is kept, "20" becomes
    // "+20".
    if (value.empty() || value.front() == '-')
        return std::string(value);
    std::string cell = "+";
    cell += value;
    return cell;
}

GridRowCells CellsOfRecord(std::string_view record) {
    RecordFieldViews fields;
    SplitRecordFields(record, fields);
    GridRowCells cells;
    for (int column = 0; column < ItemFieldCount; ++column) {
        // Trimmed first, so that a padded " -5" is seen to begin with "-".
        const std::string_view cell = TrimView(fields[column]);
        if (column == FieldACMod)
            cells[column] = ArmourModifierCell(cell);
        else if (column == FieldProperties)
            cells[column] = FlagNamesToLetters(cell);
        else
            cells[column] = std::string(cell);
    }
    return cells;
}
