#pragma once

#include "core/import/block_forecast.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// The lines of a stretch of a log file that its import may need, read apart from the import, so
// that several stretches can be read at once. A stretch begins at a header line ("Object '" at
// the start of a line), which drops any block still open before it: so what the import makes of
// the stretch's lines does not depend on which lines came before, except through the item list.
// Of the lines outside a possible block (from a header line to the next empty line) only those
// that may be auction or header lines are kept; the import ignores the others there.
struct LogChunk {
    struct Line {
        uint64_t offset; // where the line begins in the file
        size_t begin;    // in text
        size_t length;
    };
    // A stretch of lines, merged one by one, or a block read ahead (forecasts.blocks[forecast]).
    static constexpr size_t NoForecast = SIZE_MAX;
    struct Part {
        size_t firstLine;
        size_t lineCount;
        size_t forecast = NoForecast;
    };
    std::string text;
    std::vector<Line> lines;
    std::vector<Part> parts; // the lines to merge, in order
    Forecasts forecasts;
    uint64_t end = 0;      // where the next stretch begins
    bool endsFile = false; // a Ctrl-Z ended the file within the stretch
    // The reading error after the last line, with the offset of the line it was met in.
    bool failed = false;
    std::string error;
    uint64_t errorOffset = 0;

    // Empty, keeping the memory.
    void Clear();

    std::string_view LineText(const Line& line) const {
        return {text.data() + line.begin, line.length};
    }
};

// The first offset at or after `from` where a stretch may begin; `size` when there is none.
uint64_t LogChunkStart(std::istream& log, uint64_t from, uint64_t size);

// Reads into `chunk` the lines of the log from `start` up to `end`, both starts of stretches,
// and forecasts the blocks it can. What the chunk held goes; the memory it had stays for this.
void ReadLogChunk(std::istream& log, uint64_t start, uint64_t end, LogChunk& chunk);
