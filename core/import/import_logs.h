#pragma once

#include "core/import/import_progress.h"
#include "core/import/parallel_log_reader.h"

#include <cstdint>
#include <span>
#include <string>

class ItemList;
class ItemGridRows;

// The bytes of the logs that are regular files; a stream or a file that is not there adds
// nothing.
uint64_t TotalLogSize(std::span<const std::string> paths);

// Imports the log files in this order and leaves the grid showing exactly the rows written:
// header row plus one row per update, or one empty row when nothing changed. Returns
// ImportUpdateCount. The first error ends the whole import by OrvError; what was committed
// before stays, and the grid's row count is then not set. `progress`, when given, hears how far
// the import has come; when it asks to stop, the import ends once the lines already read have
// been merged, as after the last log: the block still open is dropped, the logs after are not
// read, and the grid shows the rows written. `reading` says how many threads read each log; the
// result is the same for any number.
int ImportLogs(std::span<const std::string> paths, ItemList& items, ItemGridRows& grid,
               const ImportProgressHandler& progress = {},
               const LogReading& reading = OnAllCores());
