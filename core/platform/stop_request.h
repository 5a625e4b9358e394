#pragma once

#include <functional>

// Catches the operating system's requests to stop the program: SIGTERM, SIGINT and SIGHUP, or
// on Windows the console's Ctrl+C, Ctrl+Break, close, log-off and shut-down events. Each
// request is remembered (StopWasRequested is true from then on) and handed to `onRequest`,
// which runs on a thread of the catcher's own, never inside a signal handler: it should only
// pass the request on to the thread that acts on it. One catcher per process; its destruction
// gives the requests back to the system's default handling.
class StopRequestCatcher {
public:
    explicit StopRequestCatcher(std::function<void()> onRequest);
    ~StopRequestCatcher();
    StopRequestCatcher(const StopRequestCatcher&) = delete;
    StopRequestCatcher& operator=(const StopRequestCatcher&) = delete;
};

// True once the operating system has asked the program to stop: from then on nobody may be
// there to answer a question.
bool StopWasRequested();

// Takes a request to stop that did not come through the catcher, such as the end of the
// desktop session.
void NoteStopRequest();

// Waits `milliseconds`, or less when a request to stop comes meanwhile; true once one has come.
bool WaitForStopRequest(int milliseconds);
