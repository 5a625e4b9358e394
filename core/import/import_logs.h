#pragma once

#include "core/import/import_progress.h"
#include "core/import/parallel_log_reader.h"

#include <cstdint>
#include <span>
#include <string>

class ChangedRecords;
class ItemList;

// The bytes of the logs that are regular files; a stream or a file that is not there adds
// nothing.
uint64_t TotalLogSize(std::span<const std::string> paths);

// Imports the log files in this order, noting in `changed` every record a block changed. Returns
// ImportUpdateCount. The first error ends the whole import by OrvError; what was committed
// before stays in the list and in `changed`. `progress`, when given, hears how far the import
// has come; when it asks to stop, the import ends once the lines already read have been merged,
// as after the last log: the block still open is dropped and the logs after are not read.
// `reading` says how many threads read each log; the result is the same for any number.
int ImportLogs(std::span<const std::string> paths, ItemList& items, ChangedRecords& changed,
               const ImportProgressHandler& progress = {},
               const LogReading& reading = OnAllCores());
