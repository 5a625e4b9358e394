#pragma once

#include <string>
#include <string_view>

// Writes the whole file through a temporary file in the same folder, flushed to disk and then
// renamed over the old one: a failure at any point leaves the old file as it was.
// Throws OrvError("Cannot create file " + path + ": " + the system's reason) on failure.
void WriteFileAtomically(const std::string& path, std::string_view contents);
