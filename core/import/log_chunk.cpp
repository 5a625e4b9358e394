#include "core/import/log_chunk.h"

#include "core/base/orv_error.h"
#include "core/import/grid_rows_in_memory.h"
#include "core/import/line_scan.h"
#include "core/import/log_import.h"
#include "core/import/log_line_reader.h"
#include "core/import/log_markers.h"
#include "core/import/prompt_prefix.h"
#include "core/store/item_list.h"

#include <algorithm>
#include <istream>

namespace {

constexpr size_t SearchBlock = 64 * 1024;

// Whether every line from `first` up to `end` is an auction line. Auction lines only close the
// block open before them and name the item the next header line may be about (LogBlock's
// BlockOpen, RecordIndex and AuctionName); a forecast block after them sets all three anew
// without reading them, its forecast having taken the name from them already.
bool OnlyAuctionLines(const LogChunk& chunk, size_t first, size_t end) {
    for (size_t i = first; i < end; ++i)
        if (!WithoutPrompt(chunk.LineText(chunk.lines[i])).starts_with(AuctionMarker))
            return false;
    return true;
}

// Divides the lines into parts: the blocks that can be forecast, and the lines between them,
// but for auction lines that only lead into a forecast block, which need not be merged.
// What a block that can be forecast comes to does not depend on the lines before its header, so
// an import of the lines that started anywhere before gives the same. A line that does not
// convert ends the forecasts: the lines from there on are merged one by one, and the error is
// met there again.
void ForecastBlocks(LogChunk& chunk) {
    // One for all threads, never used: making its collator costs more than forecasting a
    // short stretch, and the more so on many threads at once.
    static ItemList unused;
    GridRowsInMemory unusedGrid;
    BlockForecast forecast(chunk.forecasts);
    LogImport import(unused, unusedGrid, forecast);
    size_t unmerged = 0;   // the first line in no part yet
    size_t blockStart = 0; // the last header line
    for (size_t i = 0; i < chunk.lines.size(); ++i) {
        const std::string_view line = chunk.LineText(chunk.lines[i]);
        if (WithoutPrompt(line).starts_with(HeaderMarker))
            blockStart = i;
        try {
            import.ImportLine(line);
        } catch (const OrvError&) {
            break;
        }
        if (!forecast.BlockEnded())
            continue;
        if (!forecast.Keep())
            continue;
        if (blockStart > unmerged && !OnlyAuctionLines(chunk, unmerged, blockStart))
            chunk.parts.push_back({unmerged, blockStart - unmerged});
        chunk.parts.push_back({blockStart, i + 1 - blockStart, chunk.forecasts.blocks.size() - 1});
        unmerged = i + 1;
    }
    if (unmerged < chunk.lines.size())
        chunk.parts.push_back({unmerged, chunk.lines.size() - unmerged});
}

} // namespace

void LogChunk::Clear() {
    text.clear();
    lines.clear();
    parts.clear();
    forecasts.blocks.clear();
    forecasts.text.clear();
    forecasts.existingRecordLines.clear();
    end = 0;
    endsFile = false;
    failed = false;
    error.clear();
    errorOffset = 0;
}

uint64_t LogChunkStart(std::istream& log, uint64_t from, uint64_t size) {
    if (from == 0 || from >= size)
        return std::min(from, size);
    // A stretch begins after a line feed: the search starts one byte before `from`.
    std::string wanted(1, '\n');
    wanted += HeaderMarker;
    log.clear();
    log.seekg(static_cast<std::streamoff>(from - 1));
    std::string text;
    uint64_t textAt = from - 1;
    std::vector<char> block(SearchBlock);
    for (;;) {
        log.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto read = static_cast<size_t>(log.gcount());
        if (read == 0)
            return size;
        text.append(block.data(), read);
        const size_t found = text.find(wanted);
        if (found != std::string::npos)
            return std::min(textAt + found + 1, size);
        // The end may hold the start of the marker, which the next read completes.
        const size_t keep = std::min(text.size(), wanted.size() - 1);
        textAt += text.size() - keep;
        text.erase(0, text.size() - keep);
    }
}

void ReadLogChunk(std::istream& log, uint64_t start, uint64_t end, LogChunk& chunk) {
    chunk.Clear();
    chunk.end = end;
    log.clear();
    log.seekg(static_cast<std::streamoff>(start));
    LogLineReader reader(log, end - start);
    chunk.text.reserve(end - start);
    const BytePairs markerStarts{AuctionMarker.substr(0, 2), HeaderMarker.substr(0, 2)};
    // From a header line to the next empty line a block may be open, and every line counts.
    bool mayBeInBlock = false;
    std::string_view line;
    try {
        while (mayBeInBlock ? reader.NextLine(line)
                            : reader.NextLineContaining(markerStarts, line)) {
            const std::string_view rest = WithoutPrompt(line);
            const bool header = rest.starts_with(HeaderMarker);
            if (!mayBeInBlock && !header && !rest.starts_with(AuctionMarker))
                continue;
            mayBeInBlock = header || (mayBeInBlock && !rest.empty());
            chunk.lines.push_back({start + reader.LineOffset(), chunk.text.size(), line.size()});
            chunk.text += line;
        }
    } catch (const OrvError& error) {
        chunk.failed = true;
        chunk.error = error.what();
        chunk.errorOffset = start + reader.LineOffset();
    }
    chunk.endsFile = !chunk.failed && reader.EndedAtCtrlZ();
    ForecastBlocks(chunk);
}
