#pragma once

#include <cstdint>
#include <string>

// Far more than any item file, character file or game log holds.
constexpr uint64_t MaxFileBytes = uint64_t{2} << 30;
constexpr const char* MaxFileBytesText = "2 GB";

enum class WholeFileRead {
    Read,    // the text holds the whole file
    Missing, // there is no such file
    Failed,  // `problem` tells why: the system's reason, not a regular file, or too large
};

// Reads a whole regular file of at most MaxFileBytes. Opening never waits, so a FIFO or a
// device in the file's place is refused at once instead of blocking the program.
WholeFileRead ReadWholeFile(const std::string& path, std::string& text, std::string& problem);
