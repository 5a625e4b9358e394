/*
 * Decides where a run writes its data file, moving at most once: a non-empty besideReason_ marks
 * the move, and from then on the lock is not asked again.
 */
#include "core/store/save_target.h"

#include "core/platform/instance_lock.h"
#include "core/store/spare_file.h"

// target_ copies path_, not the moved-from parameter, which relies on path_ being declared first.
SaveTarget::SaveTarget(std::string path, DataFileStatus readStatus, const InstanceLock& lock)
    : path_(std::move(path)), lock_(lock), target_(path_),
      keepsIncompleteFile_(readStatus == DataFileStatus::Incomplete) {
    if (keepsIncompleteFile_)
        MoveBeside(path_ + " could not be read completely at start-up and was left as it was");
}

const std::string& SaveTarget::Path() {
    if (!Beside()) {
        if (std::string lost = lock_.LossReason(); !lost.empty())
            MoveBeside(lost +
                       " while this program held it, so another program may have "
                       "written " +
                       path_ + " meanwhile");
    }
    return target_;
}

// Makes a whole sentence only once Beside() is true.
std::string SaveTarget::BesideMessage() const {
    return besideReason_ + "; this run's list was saved in " + target_;
}

bool SaveTarget::TakeMovedBeside() {
    const bool untold = movedBesideUntold_;
    movedBesideUntold_ = false;
    return untold;
}

// Passes Incomplete after a lost lock too, whatever the read status was, to get the spare path.
void SaveTarget::MoveBeside(std::string reason) {
    besideReason_ = std::move(reason);
    target_ = SavePathOf(path_, DataFileStatus::Incomplete);
    movedBesideUntold_ = true;
}
