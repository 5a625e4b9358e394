/*
 * Records console events in an atomic flag and signals an event object that wakes a waiting
 * thread.
 */
#include "core/platform/stop_signals.h"

#include <atomic>

#include <windows.h>

namespace {

std::atomic<bool> stopCaught = false;
HANDLE stopEvent = nullptr; // set by the handler, which ends a wait at once

BOOL WINAPI OnConsoleEvent(DWORD) {
    stopCaught = true;
    SetEvent(stopEvent);
    return TRUE;
}

} // namespace

void CatchStopSignals() {
    // Created before the handler is registered, since the handler uses it. Manual reset, the first
    // TRUE, keeps it signalled for later waits.
    if (!stopEvent)
        stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

bool StopSignalCaught() {
    return stopCaught;
}

bool WaitForStopSignal(int milliseconds) {
    if (!StopSignalCaught()) {
        if (stopEvent)
            WaitForSingleObject(stopEvent, static_cast<DWORD>(milliseconds));
        else
            Sleep(static_cast<DWORD>(milliseconds));
    }
    return StopSignalCaught();
}
