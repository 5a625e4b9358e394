#include "core/store/data_file.h"

#include "core/platform/atomic_file.h"

#include <filesystem>
#include <fstream>

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    const char* const end = text.data() + text.size();
    const char* start = text.data();
    while (start < end) {
        const char* stop = start;
        while (stop < end && *stop != '\r' && *stop != '\n')
            ++stop;
        lines.emplace_back(start, stop);
        if (stop == end)
            break;
        start = stop + 1;
        if (*stop == '\r' && start < end && *start == '\n')
            ++start;
    }
    return lines;
}

DataFileStatus ReadDataFile(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return error ? DataFileStatus::Incomplete : DataFileStatus::Missing;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return DataFileStatus::Incomplete;
    std::string text;
    const auto size = std::filesystem::file_size(path, error);
    if (!error)
        text.reserve(static_cast<size_t>(size));
    char buffer[1 << 16];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0)
        text.append(buffer, static_cast<size_t>(file.gcount()));
    const bool complete = file.eof() && !file.bad();
    lines = SplitLines(text);
    return complete ? DataFileStatus::Complete : DataFileStatus::Incomplete;
}

void WriteDataFileText(const std::string& path, std::string_view text) {
    WriteFileAtomically(path, text);
}
