/*
 * Carries an item list between its text file and memory. Writing measures the stretches, turns
 * their lengths into offsets, then fills one buffer; both passes walk the same list, so it must
 * not change between them.
 */
#include "core/store/item_file.h"

#include "core/base/parallel_ranges.h"
#include "core/store/item_list.h"

#include <algorithm>
#include <memory>
#include <numeric>

DataFileStatus ReadItemFile(const std::string& path, ItemList& list, std::string* problem,
                            int jobs) {
    std::vector<std::string> lines;
    const DataFileStatus status = ReadDataFile(path, lines, problem, jobs);
    // Added whatever the status: after a failed read the list holds the part that was read, and
    // the caller must check the status.
    list.AddAll(std::move(lines), jobs);
    return status;
}

// The text is put together on the threads, each writing the lines of a stretch of the list at
// the place the stretches before leave for it.
void WriteItemFile(const std::string& path, const ItemList& list, int jobs) {
    const auto count = static_cast<size_t>(list.Count());
    const size_t stretches = StretchCount(count, jobs);
    const auto stretchStart = [&](size_t s) {
        return static_cast<int>(StretchStart(count, stretches, s));
    };
    std::vector<size_t> textStarts(stretches + 1, 0);
    RunJobs(stretches, [&](size_t s) {
        auto line = list.IteratorAt(stretchStart(s));
        for (int i = stretchStart(s); i < stretchStart(s + 1); ++i, ++line)
            textStarts[s + 1] += line->size() + 2;
    });
    // Slot s + 1 held the length of stretch s; the sums make starts of them. Lengths 30 and 50
    // give 0, 30, 80, the last being the whole size.
    std::partial_sum(textStarts.begin(), textStarts.end(), textStarts.begin());
    const std::unique_ptr<char[]> text(new char[textStarts.back()]);
    RunJobs(stretches, [&](size_t s) {
        char* out = text.get() + textStarts[s];
        auto line = list.IteratorAt(stretchStart(s));
        for (int i = stretchStart(s); i < stretchStart(s + 1); ++i, ++line) {
            out = std::copy(line->begin(), line->end(), out);
            *out++ = '\r';
            *out++ = '\n';
        }
    });
    WriteDataFileText(path, std::string_view(text.get(), textStarts.back()));
}
