#include "core/store/data_file.h"

#include "core/platform/atomic_file.h"
#include "core/platform/whole_file.h"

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

DataFileStatus ReadDataFile(const std::string& path, std::vector<std::string>& lines,
                            std::string* problem) {
    std::string text, reason;
    const WholeFileRead read = ReadWholeFile(path, text, reason);
    lines = SplitLines(text);
    switch (read) {
    case WholeFileRead::Read:
        return DataFileStatus::Complete;
    case WholeFileRead::Missing:
        return DataFileStatus::Missing;
    case WholeFileRead::Failed:
        break;
    }
    if (problem)
        *problem = "Cannot read file " + path + ": " + reason;
    return DataFileStatus::Incomplete;
}

void WriteDataFileText(const std::string& path, std::string_view text) {
    WriteFileAtomically(path, text);
}
