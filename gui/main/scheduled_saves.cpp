#include "gui/main/scheduled_saves.h"

#include <exception>
#include <string>
#include <utility>

#include "gui/widgets/error_handler.h"

ScheduledSaves::ScheduledSaves(std::function<void()> save, QObject* parent)
    : QObject(parent), save_(std::move(save)) {
    timer_.setInterval(CheckMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(Clock::now()); });
}

void ScheduledSaves::Changed() {
    schedule_.Changed(Clock::now());
    timer_.start();
}

void ScheduledSaves::SaveNow() {
    const Clock::time_point now = Clock::now();
    schedule_.Changed(now);
    Save(now);
}

void ScheduledSaves::SaveUnsaved() {
    if (Unsaved())
        Save(Clock::now());
}

void ScheduledSaves::Poll(Clock::time_point now) {
    if (pauses_ == 0 && schedule_.Due(now))
        Save(now);
}

// A failed save counts as a change made now, so that it is tried again MaxUnsaved later.
void ScheduledSaves::Save(Clock::time_point now) {
    try {
        save_();
        schedule_.Saved();
        timer_.stop();
        failureTold_ = false;
    } catch (const std::exception& error) {
        schedule_.Saved();
        schedule_.Changed(now);
        timer_.start();
        // Marked before the message box shows: retries fail silently while it is open.
        const bool tell = !failureTold_;
        failureTold_ = true;
        if (tell)
            ShowErrorMessage(ErrorMessageText(std::string(error.what()) +
                                              "; the lists are kept, and saving them is tried "
                                              "again within 30 s and at exit"));
    }
}
