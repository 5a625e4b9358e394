#include "core/platform/instance_lock.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A program that takes the lock may find that the file it opened was removed by the holder's
// clean end meanwhile; it then opens the new one.
constexpr int OpenAttempts = 10;

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string OwnerName(uid_t owner) {
    if (const passwd* account = getpwuid(owner))
        return account->pw_name;
    return "user " + std::to_string(owner);
}

// What stands at the lock's path where no lock file can be: a folder, a link that leads
// nowhere. Nothing when the path is free or holds a file.
std::optional<std::string> NoLockFileThere(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return std::nullopt;
    if (S_ISDIR(status.st_mode))
        return "the lock file " + path + " is a folder";
    if (S_ISLNK(status.st_mode)) {
        struct stat target {};
        if (stat(path.c_str(), &target) == 0)
            return std::nullopt;
        char destination[PATH_MAX] = {};
        const ssize_t length = readlink(path.c_str(), destination, sizeof destination - 1);
        return "the lock file " + path + " is a link to " +
               (length > 0 ? std::string(destination, static_cast<size_t>(length))
                           : std::string("a missing file")) +
               ", which does not exist";
    }
    return std::nullopt;
}

// Why the lock file cannot be opened for writing, after open() failed with `error`.
std::string WhyNotWritable(const std::string& path, int error) {
    struct stat status {};
    if (error == EACCES && stat(path.c_str(), &status) == 0) {
        if (status.st_uid != geteuid())
            return "the lock file " + path + " belongs to " + OwnerName(status.st_uid) +
                   " and cannot be written: " + std::strerror(error);
        return "the lock file " + path + " cannot be written: " + std::strerror(error);
    }
    return std::strerror(error);
}

} // namespace

std::unique_ptr<InstanceLock> InstanceLock::TryAcquire(const std::string& dataFolder,
                                                       std::string_view programName) {
    const std::string path = dataFolder + FileName;
    if (const std::optional<std::string> reason = NoLockFileThere(path))
        return std::unique_ptr<InstanceLock>(new InstanceLock(-1, path, *reason));
    for (int attempt = 0; attempt < OpenAttempts; ++attempt) {
        std::string notWritableReason;
        int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (descriptor < 0) {
            notWritableReason = WhyNotWritable(path, errno);
            descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        } else if (faccessat(AT_FDCWD, dataFolder.empty() ? "." : dataFolder.c_str(), W_OK,
                             AT_EACCESS) != 0) {
            // A lock file left by an earlier run opens, but the data files are replaced through
            // new files beside them.
            notWritableReason = std::strerror(errno);
        }
        if (descriptor < 0)
            return std::unique_ptr<InstanceLock>(new InstanceLock(-1, path, notWritableReason));
        if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            close(descriptor);
            return nullptr;
        }
        struct stat held {
        }, atPath{};
        if (fstat(descriptor, &held) != 0 || stat(path.c_str(), &atPath) != 0 ||
            !SameFile(held, atPath)) {
            close(descriptor);
            continue;
        }
        if (notWritableReason.empty()) {
            const std::string holder =
                std::string(programName) + " " + std::to_string(getpid()) + "\n";
            if (ftruncate(descriptor, 0) != 0 ||
                pwrite(descriptor, holder.data(), holder.size(), 0) != ssize_t(holder.size()))
                notWritableReason = std::strerror(errno);
        }
        return std::unique_ptr<InstanceLock>(new InstanceLock(descriptor, path, notWritableReason));
    }
    return nullptr;
}

std::string InstanceLock::LossReason() const {
    if (handle_ == -1)
        return {};
    struct stat held {
    }, atPath{};
    if (fstat(static_cast<int>(handle_), &held) != 0)
        return "The lock file " + path_ + " cannot be checked: " + std::strerror(errno);
    if (stat(path_.c_str(), &atPath) != 0)
        return "The lock file " + path_ + " was removed";
    if (!SameFile(held, atPath))
        return "The lock file " + path_ + " was replaced";
    return {};
}

// The file goes while it is still locked: a program that opened it meanwhile finds it gone
// once it has the lock, and opens a new one.
InstanceLock::~InstanceLock() {
    if (handle_ == -1)
        return;
    if (notWritableReason_.empty() && LossReason().empty())
        unlink(path_.c_str());
    close(static_cast<int>(handle_));
}
