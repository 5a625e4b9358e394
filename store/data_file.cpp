/*
 * Reads a whole file into lines and reports whether it was absent, cut short or read to its end;
 * writing passes the text on unchanged.
 */
#include "store/data_file.h"

#include "platform/atomic_file.h"

#include <filesystem>
#include <fstream>

std::vector<std::string> SplitLines(std::string_view text) {
    // Text counts up to the first NUL; without one, find gives npos and substr keeps everything.
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // CR LF is one break: "a\r\n\r\nb" gives "a", "" and "b".
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

DataFileStatus ReadDataFile(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    std::error_code error;
    // A false result with an error set means the check itself failed, not that the file is absent.
    if (!std::filesystem::exists(path, error))
        return error ? DataFileStatus::Incomplete : DataFileStatus::Missing;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return DataFileStatus::Incomplete;
    std::string text;
    char buffer[1 << 16];
    // The last, short read fails but still delivers gcount() bytes.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0)
        text.append(buffer, static_cast<size_t>(file.gcount()));
    const bool complete = file.eof() && !file.bad();
    lines = SplitLines(text);
    return complete ? DataFileStatus::Complete : DataFileStatus::Incomplete;
}

void WriteDataFileText(const std::string& path, std::string_view text) {
    WriteFileAtomically(path, text);
}
