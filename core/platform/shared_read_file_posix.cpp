/*
 * Reads a file at given offsets through a descriptor that stays with the file even after its name
 * is moved or removed.
 */
#include "core/platform/shared_read_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

// A POSIX file may always be renamed and removed while it is open.
std::unique_ptr<SharedReadFile> SharedReadFile::Open(const std::string& path, std::string& reason) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        reason = std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<SharedReadFile>(new SharedReadFile(descriptor));
}

SharedReadFile::~SharedReadFile() {
    close(static_cast<int>(handle_));
}

std::optional<size_t> SharedReadFile::ReadAt(uint64_t offset, char* buffer, size_t size,
                                             std::string& reason) const {
    for (;;) {
        // pread leaves the descriptor's own position alone, so each call depends only on its
        // offset.
        const ssize_t read =
            pread(static_cast<int>(handle_), buffer, size, static_cast<off_t>(offset));
        if (read >= 0)
            return static_cast<size_t>(read);
        // A read interrupted by a signal is tried again.
        if (errno != EINTR) {
            reason = std::strerror(errno);
            return std::nullopt;
        }
    }
}
