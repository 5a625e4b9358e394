/*
 * Turns SIGINT and SIGTERM into a flag that can be polled and a byte in a pipe that cuts a wait
 * short.
 */
#include "core/platform/stop_signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <poll.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t stopCaught = 0;
// The self-pipe: the handler writes one byte, which ends a wait at once.
int signalPipe[2] = {-1, -1};

void OnStopSignal(int) {
    // The handler can interrupt code that is about to read errno, so write must not leave its own
    // value there.
    const int savedErrno = errno;
    stopCaught = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

void CatchStopSignals() {
    if (signalPipe[0] < 0 && pipe(signalPipe) == 0)
        for (const int end : signalPipe) {
            fcntl(end, F_SETFD, FD_CLOEXEC);
            fcntl(end, F_SETFL, O_NONBLOCK);
        }
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM})
        sigaction(signal, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

bool StopSignalCaught() {
    return stopCaught != 0;
}

bool WaitForStopSignal(int milliseconds) {
    if (!StopSignalCaught()) {
        pollfd wait = {signalPipe[0], POLLIN, 0};
        // Nothing reads the byte back, so a signal that lands between the check and poll still
        // ends the wait. Without a pipe the count is 0 and poll only sleeps.
        poll(&wait, signalPipe[0] < 0 ? 0 : 1, milliseconds);
    }
    return StopSignalCaught();
}
