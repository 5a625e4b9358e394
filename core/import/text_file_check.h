#pragma once

#include <string>

// Throws OrvError when the file holds a NUL byte in its first 64 KB: a program, an archive or a
// picture, no log to read. A file that cannot be opened passes, for the reader to tell.
void RequireTextFile(const std::string& path);
