#include "core/platform/stop_request.h"

#include <atomic>

namespace {

std::atomic<bool> stopWasRequested = false;

} // namespace

bool StopWasRequested() {
    return stopWasRequested;
}

void NoteStopRequest() {
    stopWasRequested = true;
}
