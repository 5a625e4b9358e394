#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the operating system's requests to stop the program (SIGTERM, SIGINT and SIGHUP; on
// Windows the console's close, break and shutdown events) into the stopRequested signal, which
// arrives in the event loop of the thread that made the watcher. One watcher per process.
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
