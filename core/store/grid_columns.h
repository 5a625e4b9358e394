#pragma once

#include "core/store/item_record.h"

#include <array>
#include <string>
#include <string_view>

// The item grid's columns: one per record field.
extern const std::array<std::string_view, ItemFieldCount> ColumnHeaders;
// The text whose width, drawn in the grid's font, sets each column's width (plus 4 pixels).
extern const std::array<std::string_view, ItemFieldCount> ColumnWidthSamples;

using GridRowCells = std::array<std::string, ItemFieldCount>;

// The cell texts of a record as the grid shows them: trimmed fields, "+" before a positive
// armour-class modifier, property letters in place of property names.
GridRowCells CellsOfRecord(std::string_view record);

// The display form of one cell: "+" before a -AC value that does not start with "-".
std::string ArmourModifierCell(std::string_view value);
