#include "core/platform/atomic_file.h"

#include "core/base/orv_error.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::string TemporaryPathBeside(const std::string& path) {
    std::random_device random;
    return path + ".tmp" + std::to_string(random() % 1000000);
}

// The error of the C library call that just failed; EIO when it left errno unset.
std::error_code LastError() {
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

// A file the user marked read-only is not replaced, as it would not be written in place. On
// Windows the rename itself refuses such a file.
std::error_code RefusalToReplace(const std::string& path) {
#ifdef _WIN32
    (void)path;
    return {};
#else
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return {};
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return std::make_error_code(std::errc::permission_denied);
    if (access(path.c_str(), W_OK) != 0)
        return LastError();
    return {};
#endif
}

int FlushToDisk(std::FILE* file) {
#ifdef _WIN32
    return _commit(_fileno(file));
#else
    return fsync(fileno(file));
#endif
}

std::error_code WriteAndFlush(const std::string& path, std::string_view contents) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (!file)
        return LastError();
    std::error_code error;
    if (std::fwrite(contents.data(), 1, contents.size(), file) != contents.size() ||
        std::fflush(file) != 0 || FlushToDisk(file) != 0)
        error = LastError();
    if (std::fclose(file) != 0 && !error)
        error = LastError();
    return error;
}

std::error_code ReplaceFile(const std::string& from, const std::string& to) {
#ifdef _WIN32
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (MoveFileExA(from.c_str(), to.c_str(), flags) == 0)
        return {static_cast<int>(GetLastError()), std::system_category()};
    return {};
#else
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return LastError();
    // Make the rename itself durable.
    const std::string folder = std::filesystem::path(to).parent_path().string();
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
    return {};
#endif
}

OrvError CannotCreate(const std::string& path, const std::error_code& reason) {
    return OrvError("Cannot create file " + path + ": " + reason.message());
}

} // namespace

void WriteFileAtomically(const std::string& path, std::string_view contents) {
    if (const std::error_code refusal = RefusalToReplace(path))
        throw CannotCreate(path, refusal);
    const std::string temporary = TemporaryPathBeside(path);
    std::error_code error = WriteAndFlush(temporary, contents);
    if (!error)
        error = ReplaceFile(temporary, path);
    if (error) {
        std::remove(temporary.c_str());
        throw CannotCreate(path, error);
    }
}
