/*
 * Runs a log follow on a timer: Start() builds an import and a follower that refers to it, each
 * tick calls Poll(), and Stop() takes both down. A set follower_ is what marks a follow as
 * running, and the status text takes the log's name from it. updatesShown_ holds the count last
 * told, so a poll that changes the count refreshes the line and emits recordsTaken().
 */
#include "gui/main/follow_command.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include "core/base/text.h"
#include "core/import/log_import.h"
#include "gui/widgets/error_handler.h"

namespace {

QString UpdatesText(int updates) {
    return QString::fromStdString(Counted(updates, "update"));
}

} // namespace

FollowCommand::FollowCommand(ItemList& items, ItemGridRows& grid, QLabel& status,
                             std::function<void()> saveUnsaved, std::function<bool()> mayChangeList,
                             QObject* parent)
    : QObject(parent), items_(items), grid_(grid), status_(status),
      saveUnsaved_(std::move(saveUnsaved)), mayChangeList_(std::move(mayChangeList)) {
    timer_.setInterval(PollMilliseconds);
    connect(&timer_, &QTimer::timeout, this, Guarded([this] { Poll(); }));
}

FollowCommand::~FollowCommand() = default;

int FollowCommand::Updates() const {
    return import_ ? import_->ImportUpdateCount() : 0;
}

void FollowCommand::Start(const std::string& path) {
    auto import = std::make_unique<LogImport>(items_, grid_);
    // A throw here leaves the members untouched. Moving the pointer afterwards keeps the import's
    // address, so the follower's reference stays valid.
    follower_ = std::make_unique<LogFollower>(path, *import, false);
    import_ = std::move(import);
    updatesShown_ = 0;
    ShowStatus();
    status_.show();
    timer_.start();
    emit followingChanged(true);
}

// The status line keeps the final count.
void FollowCommand::Stop() {
    timer_.stop();
    // Worded before the resets: LogName() needs follower_, and Updates() gives 0 without import_.
    if (follower_)
        status_.setText("Stopped following " + LogName() + ": " + UpdatesText(Updates()));
    // The follower goes before the import it was given by reference.
    follower_.reset();
    import_.reset();
    emit followingChanged(false);
    saveUnsaved_();
}

void FollowCommand::Poll() {
    if (!Following() || pauses_ > 0)
        return;
    // Unlike a wait through pauses_, this one is told; the timer runs on and asks again.
    if (!mayChangeList_()) {
        ShowStatus(Waiting::Paused);
        return;
    }
    if (shownPaused_)
        ShowStatus();
    try {
        // A log that holds more than one poll reads is read on at once, a stretch each time
        // the window's events have had their turn.
        timer_.setInterval(follower_->Poll() ? 0 : PollMilliseconds);
    } catch (...) {
        Stop();
        throw;
    }
    if (Updates() != updatesShown_) {
        updatesShown_ = Updates();
        ShowStatus();
        emit recordsTaken();
    }
}

QString FollowCommand::LogName() const {
    return QFileInfo(QFile::decodeName(follower_->Path().c_str())).fileName();
}

void FollowCommand::ShowStatus(Waiting waiting) {
    shownPaused_ = waiting == Waiting::Paused;
    status_.setText("Following " + LogName() + ": " + UpdatesText(updatesShown_) +
                    (shownPaused_ ? ", paused while an editor or a dialog is open" : ""));
}
