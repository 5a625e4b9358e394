#include "core/platform/stop_request.h"

#include <windows.h>

namespace {

// The system calls the console handler on a thread of its own.
std::function<void()> forward;

BOOL WINAPI OnConsoleEvent(DWORD) {
    NoteStopRequest();
    if (forward)
        forward();
    return TRUE;
}

} // namespace

StopRequestCatcher::StopRequestCatcher(std::function<void()> onRequest) {
    forward = std::move(onRequest);
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

StopRequestCatcher::~StopRequestCatcher() {
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    forward = nullptr;
}
