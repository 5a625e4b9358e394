/*
 * Print appends to one shared string and returns; the writing thread swaps that string out whole
 * and hands it to the writer in pieces with the mutex released. The queue, the counters and the
 * flags are read and changed under that mutex. The condition variable serves both directions: it
 * wakes the writing thread for new text or the end, and waiters for progress. The first failure is
 * final: it empties the queue, and later text is dropped.
 */
#include "app/cli/queued_output.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

struct QueuedOutput::State {
    explicit State(Writer write) : write(std::move(write)) {}

    const Writer write;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::string queued;
    int queuedLines = 0;
    bool writing = false;
    int writingLines = 0;       // those of the text being written now
    uint64_t piecesWritten = 0; // tells progress
    std::optional<std::string> failure;
    bool ending = false;
    std::thread thread;
};

namespace {

// Written a piece at a time, so that a reader that reads slowly is told from one that has stopped.
constexpr size_t PieceBytes = 1 << 16;

int LinesIn(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

QueuedOutput::QueuedOutput(Writer writer) : state_(std::make_shared<State>(std::move(writer))) {
    // The thread's own copy of the pointer keeps the State alive after the destructor detaches it.
    state_->thread = std::thread([state = state_] { WriteQueued(*state); });
}

// The writing thread: takes all that is queued at once and writes it, until the end is asked
// for and nothing is left.
void QueuedOutput::WriteQueued(State& state) {
    std::unique_lock lock(state.mutex);
    for (;;) {
        state.changed.wait(lock, [&] { return !state.queued.empty() || state.ending; });
        if (state.queued.empty())
            return;
        // The text and its line count move out under one lock, so UnwrittenLines neither loses nor
        // doubles a line.
        const std::string text = std::exchange(state.queued, {});
        state.writing = true;
        state.writingLines = std::exchange(state.queuedLines, 0);
        for (size_t at = 0; at < text.size() && !state.failure; at += PieceBytes) {
            // Unlocked during the write, so that Print and the queries need not wait for a slow
            // reader.
            lock.unlock();
            std::string reason;
            const bool written = state.write(std::string_view(text).substr(at, PieceBytes), reason);
            lock.lock();
            ++state.piecesWritten;
            if (!written) {
                state.failure = reason;
                state.queued.clear();
                state.queuedLines = 0;
            }
            state.changed.notify_all();
        }
        state.writing = false;
        state.writingLines = 0;
        state.changed.notify_all();
    }
}

QueuedOutput::~QueuedOutput() {
    std::unique_lock lock(state_->mutex);
    state_->ending = true;
    // Joined only when nothing is left to write; otherwise the join could wait on the reader
    // forever.
    const bool idle = state_->queued.empty() && !state_->writing;
    lock.unlock();
    state_->changed.notify_all();
    if (idle)
        state_->thread.join();
    else
        state_->thread.detach();
}

void QueuedOutput::Print(std::string_view text) {
    {
        const std::lock_guard lock(state_->mutex);
        if (state_->failure)
            return;
        state_->queued.append(text);
        state_->queuedLines += LinesIn(text);
    }
    state_->changed.notify_all();
}

std::optional<std::string> QueuedOutput::Failure() const {
    const std::lock_guard lock(state_->mutex);
    return state_->failure;
}

bool QueuedOutput::WaitUntilWritten(std::chrono::milliseconds stall) {
    std::unique_lock lock(state_->mutex);
    auto allWritten = [&] { return state_->queued.empty() && !state_->writing; };
    for (;;) {
        if (state_->failure)
            return false;
        if (allWritten())
            return true;
        // Each piece restarts the stall time: 200,000 bytes queued at once go out as 4 pieces, so
        // the whole wait may last several stalls.
        const uint64_t pieces = state_->piecesWritten;
        if (!state_->changed.wait_for(lock, stall, [&] {
                return state_->piecesWritten != pieces || state_->failure || allWritten();
            }))
            return false;
    }
}

// Lines of the text being written count until its last piece is done.
int QueuedOutput::UnwrittenLines() const {
    const std::lock_guard lock(state_->mutex);
    return state_->queuedLines + state_->writingLines;
}
