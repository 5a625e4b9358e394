/*
 * Locks a data folder with flock on a file inside it, which the system releases when the process
 * ends. A folder that cannot be written to still gets a lock object, with the reason noted.
 */
#include "core/platform/instance_lock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

std::unique_ptr<InstanceLock> InstanceLock::TryAcquire(const std::string& dataFolder,
                                                       std::string_view programName) {
    const std::string path = dataFolder + FileName;
    std::string notWritableReason;
    int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        notWritableReason = std::strerror(errno);
        // An existing lock file that is only readable can still be locked, as flock needs no write
        // access.
        descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } else if (faccessat(AT_FDCWD, dataFolder.empty() ? "." : dataFolder.c_str(), W_OK,
                         AT_EACCESS) != 0) {
        // A lock file left by an earlier run opens, but the data files are replaced through
        // new files beside them.
        notWritableReason = std::strerror(errno);
    }
    if (descriptor < 0)
        return std::unique_ptr<InstanceLock>(new InstanceLock(-1, notWritableReason));
    // LOCK_NB returns at once instead of waiting for the holder.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        close(descriptor);
        return nullptr;
    }
    if (notWritableReason.empty()) {
        const std::string holder = std::string(programName) + " " + std::to_string(getpid()) + "\n";
        // Emptied first, so that a longer earlier entry leaves no tail. This happens only under
        // the lock, so a running holder's entry is not overwritten.
        if (ftruncate(descriptor, 0) != 0 ||
            pwrite(descriptor, holder.data(), holder.size(), 0) != ssize_t(holder.size()))
            notWritableReason = std::strerror(errno);
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(descriptor, notWritableReason));
}

// Closing releases the lock; the file itself stays.
InstanceLock::~InstanceLock() {
    if (handle_ != -1)
        close(static_cast<int>(handle_));
}
