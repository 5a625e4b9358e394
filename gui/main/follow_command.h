#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "core/import/log_follower.h"

class ItemGridRows;
class ItemList;
class LogImport;
class QLabel;

// "Follow log…" in the window: follows one log from its end while the window runs, polling it
// four times a second, or at once while the log holds more than a poll reads. Each block taken goes
// into the item list and, once the poll is over, into the grid at its place; the status line names
// the log and counts the updates, says when the follow waits, and keeps the final count once it
// stops. Whoever holds the command saves what it takes, and is asked to when the follow stops. The
// window's commands keep positions in the list while they run (an open cell editor, a dialog, an
// import): the follow waits meanwhile.
class FollowCommand : public QObject {
    Q_OBJECT
public:
    static constexpr int PollMilliseconds = 250;

    // `saveUnsaved` saves what is not saved yet; `mayChangeList` tells whether the window may
    // have the list changed now.
    FollowCommand(ItemList& items, ItemGridRows& grid, QLabel& status,
                  std::function<void()> saveUnsaved, std::function<bool()> mayChangeList,
                  QObject* parent = nullptr);
    ~FollowCommand() override;

    bool Following() const { return follower_ != nullptr; }
    int Updates() const;

    // Throws OrvError when the log cannot be followed; nothing then changes.
    void Start(const std::string& path);
    // Stops, and has what is still unsaved saved.
    void Stop();
    // One poll, the timer's step; nothing while the window may not have the list changed. An
    // error stops the follow and goes on to the caller.
    void Poll();

    // While one lives, the follow waits.
    class Paused {
    public:
        explicit Paused(FollowCommand& command) : command_(command) { ++command_.pauses_; }
        ~Paused() { --command_.pauses_; }
        Paused(const Paused&) = delete;
        Paused& operator=(const Paused&) = delete;

    private:
        FollowCommand& command_;
    };

signals:
    // The follow has started or stopped, an error's stop included.
    void followingChanged(bool following);
    // A poll has written records into the list and the grid, which are yet to be saved.
    void recordsTaken();

private:
    enum class Waiting { No, Paused };
    void ShowStatus(Waiting waiting = Waiting::No);
    QString LogName() const;

    ItemList& items_;
    ItemGridRows& grid_;
    QLabel& status_;
    std::function<void()> saveUnsaved_;
    std::function<bool()> mayChangeList_;
    int pauses_ = 0;
    QTimer timer_;
    std::unique_ptr<LogImport> import_;
    std::unique_ptr<LogFollower> follower_;
    int updatesShown_ = 0;
    bool shownPaused_ = false;
};
