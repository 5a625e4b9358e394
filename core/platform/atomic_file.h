#pragma once

#include <string>
#include <string_view>

// Writes the whole file through a temporary file in the same folder, flushed to disk and then
// renamed over the old one: a failure at any point leaves the old file as it was. The new file
// keeps the old one's permissions, and a symbolic link is written through: the file it leads
// to is replaced and the link stays. Throws OrvError("Cannot create file PATH: REASON").
void WriteFileAtomically(const std::string& path, std::string_view contents);

// Removes the temporary files that writes of `path` left behind when the program ended in the
// middle of one. Only the program that holds the data folder may call it.
void RemoveLeftTemporaryFiles(const std::string& path);
