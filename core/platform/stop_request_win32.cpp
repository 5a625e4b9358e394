#include "core/platform/stop_request.h"

#include <mutex>

#include <windows.h>

namespace {

// The system calls the console handler on a thread of its own, perhaps while the catcher goes.
std::mutex forwarding;
std::function<void()> forward;

BOOL WINAPI OnConsoleEvent(DWORD) {
    NoteStopRequest();
    const std::lock_guard lock(forwarding);
    if (forward)
        forward();
    return TRUE;
}

} // namespace

StopRequestCatcher::StopRequestCatcher(std::function<void()> onRequest) {
    {
        const std::lock_guard lock(forwarding);
        forward = std::move(onRequest);
    }
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

StopRequestCatcher::~StopRequestCatcher() {
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    const std::lock_guard lock(forwarding);
    forward = nullptr;
}
