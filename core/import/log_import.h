#pragma once

#include "core/import/block_forecast.h"
#include "core/import/deferred_item_list.h"
#include "core/import/log_block.h"
#include "core/import/log_line_reader.h"
#include "core/import/parallel_log_reader.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class ItemList;
class ItemGridRows;

// One import: merges the item blocks of log files into the ItemList and writes every record a
// block changed into the next row of the grid. ImportUpdateCount runs on across files; the
// block state starts fresh with every file.
class LogImport {
public:
    LogImport(ItemList& items, ItemGridRows& grid);
    // Reads for `forecast`, apart from any list and grid (those given are never used): every
    // key is taken as new, and committed blocks are only told.
    LogImport(ItemList& unused, ItemGridRows& unusedGrid, BlockForecast& forecast);

    // Reads the log file at `path` and merges its blocks. A file that cannot be opened or read,
    // or a number that does not convert, throws OrvError after the file has been closed, its
    // text beginning with the path and the line ("PATH, line N: "); what was committed before
    // stays. The observer sees each read and may end the file before the next one, which
    // drops the open block as the end of the file does; the result is then false.
    // With more than one job a regular file is read on that many threads, stretch by stretch,
    // and its lines are merged here in file order, with the same result; the observer then sees
    // the end of each stretch merged.
    bool ImportLog(const std::string& path, const LogLineReader::ReadObserver& observer = {},
                   const LogReading& reading = {});

    // The same over an open file; the caller closes it.
    bool ImportLog(std::FILE* file, const LogLineReader::ReadObserver& observer = {});

    // Applies the line steps to one line of the current file (line end and carriage returns
    // removed).
    void ImportLine(std::string_view line);

    // Ends the current file as its end does: the block still open is dropped, and the lines
    // after are read as a new file's.
    void EndFile() { StartFile(); }

    int ImportUpdateCount() const { return importUpdateCount_; }

private:
    // Forgets the block state, as at the start of a file.
    void StartFile() { block_ = LogBlock(); }
    bool ImportStretches(ParallelLogReader& reader, const LogLineReader::ReadObserver& observer);
    void ReadAuctionLine(std::string_view rest);
    void ReadHeaderLine(std::string_view& line);
    void IdentifyRecord(std::string_view line, size_t marker);
    void CommitBlock();
    // Commit steps 1 and 2: the level, and what only a new record takes.
    void FinishRecord();
    // Commit steps 3 and 4: the grid row of a changed record, and the record into the list.
    void StoreRecord(int recordIndex, std::string_view record, bool changed);
    // The same for a forecast block's new record, made and hashed on a reader thread.
    void StoreNewRecord(std::string record, bool changed, const ItemList::HashedKey& key,
                        uint64_t waitingHash);
    // Counts an update and grows the grid for it; returns its row.
    int NextUpdateRow();
    // Merges a block read ahead as its own lines would.
    void ImportForecast(ForecastBlock& forecast, const Forecasts& forecasts);
    void ImportStretch(LogChunk& chunk);

    // Adds go into the list when ImportLog(path) ends; ImportLine alone adds at once.
    DeferredItemList items_;
    ItemGridRows& grid_;
    BlockForecast* forecast_ = nullptr;
    int importUpdateCount_ = 0;
    LogBlock block_;
    uint64_t failedLineOffset_ = 0; // where the line that ended the file's import begins
};
