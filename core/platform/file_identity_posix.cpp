/*
 * Tells files apart by device and inode number; stat follows links, so a link has the identity of
 * its target.
 */
#include "core/platform/file_identity.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

std::optional<FileIdentity> IdentityOfPath(const std::string& path, std::string& reason) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    return FileIdentity{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}
