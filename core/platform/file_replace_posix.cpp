/*
 * Replaces a file by writing a new one and renaming it over the old. The old file is checked
 * first, then the temporary one is filled, synced and closed, and only a complete file is renamed.
 * Any failure after its creation removes it and returns the first reason met.
 */
#include "core/platform/file_replace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemReason() {
    return std::strerror(errno);
}

// A file the user marked read-only is not replaced, as it would not be written in place.
std::string WhyNotReplaceable(const std::string& path, struct stat& status, bool& exists) {
    exists = stat(path.c_str(), &status) == 0;
    if (!exists)
        return {};
    // The mode bits are tested apart from access(), which lets root write whatever they say.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return std::strerror(EACCES); // as writing it in place would say
    if (access(path.c_str(), W_OK) != 0)
        return SystemReason();
    return {};
}

// write() may take only part of the data or be interrupted by a signal, so the loop goes on with
// what is left.
bool WriteAll(int descriptor, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = write(descriptor, contents.data(), contents.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable.
void SyncFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

} // namespace

std::string ReplaceFileContents(const std::string& path, const std::string& temporary,
                                std::string_view contents) {
    struct stat old {};
    bool exists = false;
    if (std::string reason = WhyNotReplaceable(path, old, exists); !reason.empty())
        return reason;
    // O_EXCL makes a name already in use fail instead of overwriting that file.
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return SystemReason();
    // The old mode is set by fchmod because the mode given to open() is narrowed by the umask.
    bool written = (!exists || fchmod(descriptor, old.st_mode & 07777) == 0) &&
                   WriteAll(descriptor, contents) && fsync(descriptor) == 0;
    std::string reason = written ? "" : SystemReason();
    // Closing can report a late write error; an earlier reason is kept.
    if (close(descriptor) != 0 && written) {
        written = false;
        reason = SystemReason();
    }
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        reason = SystemReason();
    }
    if (!written) {
        std::remove(temporary.c_str());
        return reason;
    }
    SyncFolderOf(path);
    return {};
}
