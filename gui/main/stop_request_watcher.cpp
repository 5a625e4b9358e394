#include "gui/main/stop_request_watcher.h"

#include <QApplication>
#include <QDialog>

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

void CloseModalDialogs() {
    while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        dialog->reject();
}

#ifdef _WIN32

#include <QMetaObject>

#include <windows.h>

namespace {

StopRequestWatcher* watcher = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD) {
    stopWasRequested = true;
    if (watcher)
        QMetaObject::invokeMethod(watcher, &StopRequestWatcher::stopRequested,
                                  Qt::QueuedConnection);
    return TRUE;
}

} // namespace

StopRequestWatcher::StopRequestWatcher(QObject* parent) : QObject(parent) {
    watcher = this;
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

StopRequestWatcher::~StopRequestWatcher() {
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    watcher = nullptr;
}

#else

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The self-pipe: the signal handler writes one byte, the event loop reads it.
int signalPipe[2] = {-1, -1};
constexpr int StopSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnStopSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

StopRequestWatcher::StopRequestWatcher(QObject* parent) : QObject(parent) {
    if (pipe(signalPipe) != 0)
        return;
    for (const int end : signalPipe) {
        fcntl(end, F_SETFD, FD_CLOEXEC);
        fcntl(end, F_SETFL, O_NONBLOCK);
    }
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &StopRequestWatcher::ReadPendingSignals);
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : StopSignals)
        sigaction(signal, &action, nullptr);
}

StopRequestWatcher::~StopRequestWatcher() {
    if (!notifier_)
        return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : StopSignals)
        sigaction(signal, &action, nullptr);
    close(signalPipe[0]);
    close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void StopRequestWatcher::ReadPendingSignals() {
    char bytes[64];
    while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    stopWasRequested = true;
    emit stopRequested();
}

#endif
