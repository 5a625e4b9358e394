/*
 * Turns stop signals into calls on an ordinary thread. The handler only writes a byte to a pipe;
 * the forwarder thread reads it, sets the shared flag and then calls the callback.
 */
#include "core/platform/stop_request.h"

#include <cerrno>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The self-pipe: the signal handler writes one byte, the catcher's thread reads it. The byte
// the destructor writes tells the thread to end.
int signalPipe[2] = {-1, -1};
constexpr char StopByte = 1;
constexpr char EndByte = 0;
constexpr int StopSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::thread forwarder;

void OnStopSignal(int) {
    // The interrupted code may be about to read errno, which write() can change.
    const int savedErrno = errno;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &StopByte, 1);
    errno = savedErrno;
}

void SetStopSignalsHandler(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // System calls that can be restarted go on after the signal instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : StopSignals)
        sigaction(signal, &action, nullptr);
}

void ForwardRequests(const std::function<void()>& onRequest) {
    char byte = 0;
    for (;;) {
        const ssize_t read = ::read(signalPipe[0], &byte, 1);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0 || byte == EndByte)
            return;
        NoteStopRequest();
        onRequest();
    }
}

} // namespace

StopRequestCatcher::StopRequestCatcher(std::function<void()> onRequest) {
    if (pipe(signalPipe) != 0)
        return;
    for (const int end : signalPipe)
        fcntl(end, F_SETFD, FD_CLOEXEC);
    // The pipe and its reader are ready before the handlers that write to it are set.
    forwarder = std::thread(ForwardRequests, std::move(onRequest));
    SetStopSignalsHandler(OnStopSignal);
}

StopRequestCatcher::~StopRequestCatcher() {
    // No thread was started when the pipe could not be made.
    if (!forwarder.joinable())
        return;
    // The handlers go first, so later signals do not write to a closed pipe. Stop bytes already
    // queued are still forwarded before the end byte.
    SetStopSignalsHandler(SIG_DFL);
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &EndByte, 1);
    forwarder.join();
    close(signalPipe[0]);
    close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}
