#pragma once

#include "core/import/log_block.h"

#include <cstdio>
#include <string>
#include <string_view>

class ItemList;
class ItemGridRows;
class LogLineReader;

// One import: merges the item blocks of log files into the ItemList and writes every record a
// block changed into the next row of the grid. ImportUpdateCount runs on across files; the
// block state starts fresh with every file.
class LogImport {
public:
    LogImport(ItemList& items, ItemGridRows& grid);

    // Reads the log file at `path` and merges its blocks. A file that cannot be opened or read,
    // or a number that does not convert, throws OrvError after the file has been closed; what
    // was committed before stays.
    void ImportLog(const std::string& path);

    // The same over an open file; the caller closes it.
    void ImportLog(std::FILE* file);

    // Applies the line steps to one line of the current file (line end and carriage returns
    // removed).
    void ImportLine(std::string_view line);

    int ImportUpdateCount() const { return importUpdateCount_; }

private:
    // Forgets the block state, as at the start of a file.
    void StartFile() { block_ = LogBlock(); }
    void ReadAuctionLine(std::string_view rest);
    void ReadHeaderLine(std::string_view& line);
    void IdentifyRecord(std::string_view line, size_t marker);
    void CommitBlock();

    ItemList& items_;
    ItemGridRows& grid_;
    int importUpdateCount_ = 0;
    LogBlock block_;
};
