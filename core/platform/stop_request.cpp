/*
 * Keeps one process-wide flag, guarded by a mutex, that is set once and not cleared again; setting
 * it wakes all waiting threads.
 */
#include "core/platform/stop_request.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

std::mutex requestMutex;
std::condition_variable requestCame;
bool stopWasRequested = false;

} // namespace

bool StopWasRequested() {
    const std::lock_guard lock(requestMutex);
    return stopWasRequested;
}

void NoteStopRequest() {
    {
        const std::lock_guard lock(requestMutex);
        stopWasRequested = true;
    }
    requestCame.notify_all();
}

bool WaitForStopRequest(int milliseconds) {
    std::unique_lock lock(requestMutex);
    // The flag is tested before waiting, so an earlier request returns at once.
    return requestCame.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                [] { return stopWasRequested; });
}
