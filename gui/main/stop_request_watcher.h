#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the operating system's requests to stop the program (SIGTERM, SIGINT and SIGHUP; on
// Windows the console's close, break and shutdown events) into the stopRequested signal, which
// arrives in the event loop of the thread that made the watcher. One watcher per process.
// The watcher also remembers the request: StopWasRequested is true from then on.
class StopRequestWatcher : public QObject {
    Q_OBJECT
public:
    explicit StopRequestWatcher(QObject* parent = nullptr);
    ~StopRequestWatcher() override;

signals:
    void stopRequested();

private:
#ifndef _WIN32
    void ReadPendingSignals();
    QSocketNotifier* notifier_ = nullptr;
#endif
};

// True once the operating system has asked the program to stop: from then on nobody may be
// there to answer a box.
bool StopWasRequested();

// Takes a request to stop that did not come through the watcher, such as the end of the
// desktop session.
void NoteStopRequest();

// Rejects the open modal dialogs and boxes, innermost first: each runs a loop of its own that
// a stop request must end.
void CloseModalDialogs();
