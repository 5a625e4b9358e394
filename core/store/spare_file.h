#pragma once

#include "core/store/data_file.h"

#include <string>

// Where the exit writes a data file: over the file itself, unless the file exists but could not
// be read completely at start-up. Then the file stays as it was and the run's list goes to a
// new file beside it: "Orv_Item.saved.txt", or "Orv_Item.saved-2.txt" and up when taken.
std::string SavePathOf(const std::string& path, DataFileStatus readStatus);
