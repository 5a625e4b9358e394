#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Writes text on a thread of its own, in the order it was given, so that the one who prints
// never waits on the reader of the output (a paused pager, a pipe nobody reads). The text waits
// in memory meanwhile; after a write that fails the rest is dropped.
class QueuedOutput {
public:
    // Writes all of `bytes`, waiting on the reader; false with the reason when it fails.
    using Writer = std::function<bool(std::string_view bytes, std::string& reason)>;

    explicit QueuedOutput(Writer writer);
    // A writer still waiting on its reader is left to end with the process.
    ~QueuedOutput();
    QueuedOutput(const QueuedOutput&) = delete;
    QueuedOutput& operator=(const QueuedOutput&) = delete;

    void Print(std::string_view text);

    // The reason of the write that failed; nothing while none has.
    std::optional<std::string> Failure() const;

    // Waits until all that was printed is written: true then; false once a write has failed or
    // nothing could be written for `stall`.
    bool WaitUntilWritten(std::chrono::milliseconds stall);

    // The lines printed and not written yet.
    int UnwrittenLines() const;

private:
    struct State;
    static void WriteQueued(State& state);

    std::shared_ptr<State> state_; // shared with the writing thread, which may outlive this
};
