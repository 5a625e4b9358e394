#pragma once

#include "core/platform/stop_request.h"

#include <QObject>

// Turns the operating system's requests to stop the program (see StopRequestCatcher) into the
// stopRequested signal, which arrives in the event loop of the thread that made the watcher.
// One watcher per process. StopWasRequested is true from the request on.
class StopRequestWatcher : public QObject {
    Q_OBJECT
public:
    explicit StopRequestWatcher(QObject* parent = nullptr);

signals:
    void stopRequested();

private:
    StopRequestCatcher catcher_;
};

// Rejects the open modal dialogs and boxes, innermost first: each runs a loop of its own that
// a stop request must end.
void CloseModalDialogs();
