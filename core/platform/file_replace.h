#pragma once

#include <string>
#include <string_view>

// Writes contents into a new file at `temporary`, flushes it to disk and renames it over
// `path`, keeping the old file's permissions. Returns the system's reason when any step
// fails, with the old file left as it was and the temporary one removed; empty on success.
std::string ReplaceFileContents(const std::string& path, const std::string& temporary,
                                std::string_view contents);
