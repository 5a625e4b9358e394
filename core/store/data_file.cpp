#include "core/store/data_file.h"

#include "core/base/parallel_ranges.h"
#include "core/platform/atomic_file.h"
#include "core/platform/whole_file.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace {

// The first CR or LF from `start` on, or `end`. The text is looked through a window at a time,
// for a line feed, then for a carriage return before it, each many bytes at a time; the window
// keeps a text whose lines end in CR alone from being searched to its end at every line.
const char* LineEnd(const char* start, const char* end) {
    constexpr std::ptrdiff_t Window = 512;
    for (const char* from = start; from < end; from += Window) {
        const char* const to = end - from > Window ? from + Window : end;
        const auto* feed = static_cast<const char*>(std::memchr(from, '\n', to - from));
        const char* const limit = feed ? feed : to;
        if (const auto* ret = static_cast<const char*>(std::memchr(from, '\r', limit - from)))
            return ret;
        if (feed)
            return feed;
    }
    return end;
}

void AppendLines(std::string_view text, std::vector<std::string>& lines) {
    const char* const end = text.data() + text.size();
    const char* start = text.data();
    while (start < end) {
        const char* const stop = LineEnd(start, end);
        lines.emplace_back(start, stop);
        if (stop == end)
            break;
        start = stop + 1;
        if (*stop == '\r' && start < end && *start == '\n')
            ++start;
    }
}

// The first place at or after `at` where a line begins, or the end of the text.
size_t NextLineStart(std::string_view text, size_t at) {
    for (; at > 0 && at < text.size(); ++at)
        if (text[at - 1] == '\n' || (text[at - 1] == '\r' && text[at] != '\n'))
            return at;
    return std::min(at, text.size());
}

} // namespace

std::vector<std::string> SplitLines(std::string_view text, int jobs) {
    const size_t stretches = StretchCount(text.size() / 64, jobs);
    std::vector<size_t> cuts = {0};
    for (size_t s = 1; s < stretches; ++s)
        cuts.push_back(
            std::max(cuts.back(), NextLineStart(text, StretchStart(text.size(), stretches, s))));
    cuts.push_back(text.size());
    std::vector<std::vector<std::string>> parts(stretches);
    RunJobs(stretches,
            [&](size_t s) { AppendLines(text.substr(cuts[s], cuts[s + 1] - cuts[s]), parts[s]); });
    std::vector<std::string> lines = std::move(parts[0]);
    for (size_t s = 1; s < stretches; ++s)
        std::move(parts[s].begin(), parts[s].end(), std::back_inserter(lines));
    return lines;
}

DataFileStatus ReadDataFile(const std::string& path, std::vector<std::string>& lines,
                            std::string* problem, int jobs) {
    std::string text, reason;
    const WholeFileRead read = ReadWholeFile(path, text, reason);
    lines = SplitLines(text, jobs);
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
