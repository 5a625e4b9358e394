#pragma once

#include <string>
#include <string_view>
#include <vector>

// Whole-file reading and writing of the single-byte text data files.

enum class DataFileStatus {
    Missing,    // there is no such file
    Complete,   // every line was read
    Incomplete, // the file exists but could not be read completely
};

// Splits text into lines: CR, LF and CR LF end a line, and a last line without a line end is
// kept. Every other byte, NUL included, is part of its line.
std::vector<std::string> SplitLines(std::string_view text);

// Reads the lines of a file; on failure `lines` holds what was read before it, and `problem`
// (when given) receives "Cannot read file PATH: REASON".
DataFileStatus ReadDataFile(const std::string& path, std::vector<std::string>& lines,
                            std::string* problem = nullptr);

// Writes every line followed by CR LF, atomically; throws OrvError("Cannot create file ...").
template <typename Lines> void WriteDataFile(const std::string& path, const Lines& lines);

void WriteDataFileText(const std::string& path, std::string_view text);

template <typename Lines> void WriteDataFile(const std::string& path, const Lines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append("\r\n");
    WriteDataFileText(path, text);
}
