#pragma once

#include "core/import/log_chunk.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// How many threads read a log file and how long the stretches they read are at most. The first
// stretches are shorter, so that merging need not wait long for the first to be read.
struct LogReading {
    unsigned jobs = 1;
    uint64_t chunkBytes = uint64_t{4} << 20;
};

// `jobs` of all the processor's cores, each reading stretches of the default length.
LogReading OnAllCores();

// Reads the stretches of a log file on several threads at once and hands them out in file order.
// Only a few stretches are read ahead of the one handed out, and those merged lend their memory
// to the next ones read, so memory stays bounded however long the log is; once the last has been
// taken up, the threads free the ones merged.
class ParallelLogReader {
public:
    ParallelLogReader(const std::string& path, uint64_t size, const LogReading& reading);
    ~ParallelLogReader();
    ParallelLogReader(const ParallelLogReader&) = delete;
    ParallelLogReader& operator=(const ParallelLogReader&) = delete;

    // The next stretch, the caller's until the next call; null after the last one.
    LogChunk* Next();

private:
    void Work();

    const std::string path_;
    const uint64_t size_;
    // Where each stretch is searched for from: stretch i begins at the first header line from
    // searchFrom_[i] on, and ends where the next one begins.
    const std::vector<uint64_t> searchFrom_;
    const size_t count_;
    const size_t readAhead_;
    std::vector<LogChunk> chunks_;
    std::vector<char> ready_;
    std::vector<LogChunk> spare_; // merged, their memory kept
    size_t toRead_ = 0;           // the next stretch a thread takes up
    size_t handedOut_ = 0;        // stretches handed out so far
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> threads_;
};
