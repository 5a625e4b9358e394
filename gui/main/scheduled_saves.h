#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

#include "core/store/save_schedule.h"

// When the window writes its data files while it runs: a change is saved at the latest
// SaveSchedule::MaxUnsaved after the first one not saved yet, a completed command at once. A
// save that fails is told once, keeps the lists as they are and is tried again MaxUnsaved later;
// the next failure is told again only after a save has succeeded.
class ScheduledSaves : public QObject {
    Q_OBJECT
public:
    using Clock = SaveSchedule::Clock;
    static constexpr int CheckMilliseconds = 1000;

    // `save` writes what has changed since it last ran; it throws when it cannot.
    explicit ScheduledSaves(std::function<void()> save, QObject* parent = nullptr);

    // A change to be saved within MaxUnsaved.
    void Changed();
    // A command has completed: its changes, and any still unsaved, are saved now.
    void SaveNow();
    // Saves now what is still unsaved, if anything.
    void SaveUnsaved();
    bool Unsaved() const { return schedule_.Unsaved(); }
    // The timer's step: the save that is due at `now`; nothing while paused.
    void Poll(Clock::time_point now);

    // While one lives, the timer's saves wait: a command is changing the lists.
    class Paused {
    public:
        explicit Paused(ScheduledSaves& saves) : saves_(saves) { ++saves_.pauses_; }
        ~Paused() { --saves_.pauses_; }
        Paused(const Paused&) = delete;
        Paused& operator=(const Paused&) = delete;

    private:
        ScheduledSaves& saves_;
    };

private:
    void Save(Clock::time_point now);

    std::function<void()> save_;
    SaveSchedule schedule_;
    QTimer timer_;
    int pauses_ = 0;
    bool failureTold_ = false;
};
