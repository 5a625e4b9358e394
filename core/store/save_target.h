#pragma once

#include "core/store/data_file.h"

#include <string>

class InstanceLock;

// Where a run writes one of its data files. Over the file itself while that is safe; otherwise
// into a spare file beside it (SavePathOf), and the same spare file for the rest of the run:
// - the file exists but could not be read completely at start-up, so it is kept as it was;
// - the data folder's lock file was removed or replaced since the run took the lock, so
//   another program may have taken the folder and written the file.
class SaveTarget {
public:
    SaveTarget(std::string path, DataFileStatus readStatus, const InstanceLock& lock);

    // The path to write now.
    const std::string& Path();
    // Whether the run saves beside the file, and why, as the sentence that tells the user where
    // the run's list goes.
    bool Beside() const { return !besideReason_.empty(); }
    std::string BesideMessage() const;
    // True once after the target has moved beside the file, for telling the user once.
    bool TakeMovedBeside();
    // Whether the file could not be read completely at start-up.
    bool KeepsIncompleteFile() const { return keepsIncompleteFile_; }

private:
    void MoveBeside(std::string reason);

    std::string path_;
    const InstanceLock& lock_;
    std::string target_;
    std::string besideReason_;
    bool movedBesideUntold_ = false;
    bool keepsIncompleteFile_ = false;
};
