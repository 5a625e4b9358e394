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
// kept. Every other byte, NUL included, is part of its line. A long text is cut at line starts
// into one stretch a job, split side by side.
std::vector<std::string> SplitLines(std::string_view text, int jobs = 1);

// Reads the lines of a file; on failure `lines` holds what was read before it, and `problem`
// (when given) receives "Cannot read file PATH: REASON".
DataFileStatus ReadDataFile(const std::string& path, std::vector<std::string>& lines,
                            std::string* problem = nullptr, int jobs = 1);

// Writes every line followed by CR LF, atomically; throws OrvError("Cannot create file ...").
template <typename Lines> void WriteDataFile(const std::string& path, const Lines& lines);

void WriteDataFileText(const std::string& path, std::string_view text);

template <typename Lines> void WriteDataFile(const std::string& path, const Lines& lines) {
    // The text is sized once: grown by doubling, it would need up to three times its size.
    size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines)
        text.append(line).append("\r\n");
    WriteDataFileText(path, text);
}
