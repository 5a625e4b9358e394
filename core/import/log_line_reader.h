#pragma once

#include "core/import/line_scan.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// Reads the lines of an open log file. A line ends at a line feed; carriage returns and NUL bytes
// are never part of a line; a byte 26 (Ctrl-Z) at the start of a line ends the file. Memory stays
// bounded by the longest line: the buffer grows only for a line longer than it.
class LogLineReader {
public:
    // Called after each read from the file with the bytes read from it so far; returning false
    // ends the file before the next read: the lines read are delivered, a line that the next
    // read would complete is not.
    using ReadObserver = std::function<bool(uint64_t bytesRead)>;

    explicit LogLineReader(std::FILE* file, ReadObserver observer = {});

    // Reads the next `length` bytes of the stream as if they were the whole file. Offsets are
    // counted from the stream's position at the start.
    LogLineReader(std::istream& stream, uint64_t length);

    // The next line, valid until the next call; false at the end of the file. A read error
    // throws OrvError with the file error's text.
    bool NextLine(std::string_view& line);

    // The next line that holds one of the pairs once its carriage returns and NULs are dropped;
    // the lines before it are passed over without being split out. Ends the file as NextLine
    // does.
    bool NextLineContaining(const BytePairs& pairs, std::string_view& line);

    size_t BufferCapacity() const { return buffer_.size() - ScanPadding; }

    // True once the observer has asked to stop.
    bool Stopped() const { return stopped_; }

    // True once a Ctrl-Z has ended the file.
    bool EndedAtCtrlZ() const { return endedAtCtrlZ_; }

    // Where in the file the line last returned begins.
    uint64_t LineOffset() const { return lineOffset_; }

    // No game prints a line this long; a longer one ends the file's import with an error, so
    // that a device or a file without line ends cannot fill the memory.
    static constexpr size_t MaxLineBytes = size_t{64} << 20;

private:
    // Line ends are found 64 bytes at a time: the bits of one block of the buffer tell where its
    // line feeds and dropped bytes are. Marking reads a whole block, so the buffer holds that
    // many bytes beyond its capacity; their bits are not used.
    static constexpr size_t MarkedBlock = 64;
    static constexpr size_t ScanPadding = LineScanReach;
    static_assert(MarkedBlock <= ScanPadding);
    static constexpr size_t Unmarked = SIZE_MAX / 2;

    void MarkBlock(size_t at);
    // The start of the line that holds offset `at` (or that the buffer's data ends in), at
    // begin_ or after.
    size_t StartOfLineAt(size_t at) const;
    bool Deliver(size_t start, size_t end, size_t firstDropped, std::string_view& line);
    void Fill();
    // Reads into the buffer's free space; sets atEndOfFile_ at the end of the bytes to read.
    size_t ReadFromFile(size_t wanted);
    size_t ReadFromStream(size_t wanted);

    std::FILE* file_ = nullptr;
    std::istream* stream_ = nullptr;
    uint64_t streamUnread_ = 0;
    ReadObserver observer_;
    bool stopped_ = false;
    bool endedAtCtrlZ_ = false;
    std::vector<char> buffer_;
    uint64_t bufferOffset_ = 0; // where in the file buffer_[0] is
    uint64_t lineOffset_ = 0;
    size_t begin_ = 0;
    size_t end_ = 0;
    bool atEndOfFile_ = false;
    size_t blockAt_ = Unmarked;
    uint64_t blockFeeds_ = 0;
    uint64_t blockDropped_ = 0; // carriage returns and NULs
    std::string lineWithoutDropped_;
};

// Opens a log file for reading and closes it on every way out.
class LogFile {
public:
    // Throws OrvError "Cannot open log PATH: REASON" when the file cannot be opened. A log
    // that is not a regular file is read as a stream.
    explicit LogFile(const std::string& path);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    std::FILE* Handle() const { return file_; }

private:
    std::FILE* file_;
};

// The number of the line that begins at `offset` of the log at `path`, counted from 1; 0 when
// the log cannot be read again to tell (a stream).
uint64_t LineNumberAt(const std::string& path, uint64_t offset);
