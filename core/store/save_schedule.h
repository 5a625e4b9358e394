#pragma once

#include <chrono>

// When a data file is saved that changes while the program runs: at the latest MaxUnsaved after
// the first change that has not been saved.
class SaveSchedule {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration MaxUnsaved = std::chrono::seconds(30);

    void Changed(Clock::time_point now) {
        if (!unsaved_)
            firstUnsaved_ = now;
        unsaved_ = true;
    }
    bool Unsaved() const { return unsaved_; }
    bool Due(Clock::time_point now) const { return unsaved_ && now - firstUnsaved_ >= MaxUnsaved; }
    void Saved() { unsaved_ = false; }

private:
    bool unsaved_ = false;
    Clock::time_point firstUnsaved_;
};
