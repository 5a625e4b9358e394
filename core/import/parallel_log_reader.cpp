#include "core/import/parallel_log_reader.h"

#include "core/base/orv_error.h"
#include "core/base/parallel_ranges.h"

#include <algorithm>
#include <fstream>

namespace {

// About as much of the log as is read ahead of the stretch merged, when there are threads
// enough: stretches for some sixteen threads, so that all of them read while one merges.
constexpr uint64_t ReadAheadBytes = uint64_t{64} << 20;

// The first stretch is this long, and each one after a quarter longer than the one before, up
// to the longest: a stretch is read in about the time the merging takes for those before it.
constexpr uint64_t FirstStretchBytes = 256 << 10;

// The longest stretch a log is cut into, whatever its size: on logs of 50 to 200 MB the merging
// took 10 to 30% less time on stretches of 4 MB than on stretches of 1 MB, and the
// first long stretch was still read before the merging reached it.
uint64_t LongestStretch(const LogReading& reading) {
    return std::max<uint64_t>(reading.chunkBytes, 1);
}

std::vector<uint64_t> StretchSearchStarts(uint64_t size, uint64_t longest) {
    std::vector<uint64_t> starts;
    uint64_t length = std::min(FirstStretchBytes, longest);
    for (uint64_t at = 0; at < size; at += length, length = std::min(longest, length + length / 4))
        starts.push_back(at);
    starts.push_back(size);
    return starts;
}

} // namespace

LogReading OnAllCores() {
    return {static_cast<unsigned>(AllCores())};
}

ParallelLogReader::ParallelLogReader(const std::string& path, uint64_t size,
                                     const LogReading& reading)
    : path_(path), size_(size), searchFrom_(StretchSearchStarts(size, LongestStretch(reading))),
      count_(searchFrom_.size() - 1),
      readAhead_(std::clamp<size_t>(ReadAheadBytes / LongestStretch(reading), 2,
                                    size_t{reading.jobs} + 2)),
      chunks_(count_), ready_(count_, 0) {
    for (unsigned i = 0; i < std::min<size_t>(reading.jobs, count_); ++i)
        threads_.emplace_back([this] { Work(); });
}

ParallelLogReader::~ParallelLogReader() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

// A stretch can be empty. Once every stretch has been taken up, the threads free those merged,
// each holding thousands of the forecasts' strings, so that the merging thread need not.
void ParallelLogReader::Work() {
    std::ifstream log(path_, std::ios::binary);
    LogChunk chunk;
    for (;;) {
        size_t index = 0;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] {
                return stopping_ ||
                       (toRead_ >= count_ ? !spare_.empty() : toRead_ < handedOut_ + readAhead_);
            });
            if (toRead_ >= count_) {
                if (spare_.empty())
                    return;
                LogChunk merged = std::move(spare_.back());
                spare_.pop_back();
                lock.unlock();
                continue; // frees it, the lock given up
            }
            if (stopping_)
                return;
            index = toRead_++;
            if (!spare_.empty()) {
                chunk = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        if (!log) {
            chunk.Clear();
            chunk.failed = true;
            chunk.error = "it could not be read again";
        } else {
            const uint64_t start = LogChunkStart(log, searchFrom_[index], size_);
            const uint64_t end = LogChunkStart(log, searchFrom_[index + 1], size_);
            ReadLogChunk(log, start, end, chunk);
        }
        {
            const std::lock_guard lock(mutex_);
            chunks_[index] = std::move(chunk);
            ready_[index] = 1;
        }
        changed_.notify_all();
    }
}

LogChunk* ParallelLogReader::Next() {
    std::unique_lock lock(mutex_);
    // The stretch merged lends its memory to one read later.
    if (handedOut_ > 0)
        spare_.push_back(std::move(chunks_[handedOut_ - 1]));
    changed_.notify_all();
    if (handedOut_ >= count_)
        return nullptr;
    changed_.wait(lock, [&] { return ready_[handedOut_] != 0; });
    return &chunks_[handedOut_++];
}
