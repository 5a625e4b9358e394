#pragma once

#include <span>
#include <string>

class ItemList;
class ItemGridRows;

// Imports the log files in this order and leaves the grid showing exactly the rows written:
// header row plus one row per update, or one empty row when nothing changed. Returns
// ImportUpdateCount. The first error ends the whole import by OrvError; what was committed
// before stays, and the grid's row count is then not set.
int ImportLogs(std::span<const std::string> paths, ItemList& items, ItemGridRows& grid);
