#pragma once

#include <string>

// Whether this process may make and replace files in the folder; false for a folder that does
// not exist.
bool FolderIsWritable(const std::string& folder);
