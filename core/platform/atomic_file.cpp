#include "core/platform/atomic_file.h"

#include "core/base/orv_error.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr std::string_view TemporaryMark = ".tmp";

// The temporary file beside `path`: its name, ".tmp" and up to six digits.
std::string TemporaryPathBeside(const std::string& path) {
    std::random_device random;
    return path + std::string(TemporaryMark) + std::to_string(random() % 1000000);
}

bool IsTemporaryNameOf(const std::string& name, const std::string& candidate) {
    const std::string start = name + std::string(TemporaryMark);
    if (!candidate.starts_with(start) || candidate.size() == start.size() ||
        candidate.size() > start.size() + 6)
        return false;
    return std::all_of(candidate.begin() + static_cast<std::ptrdiff_t>(start.size()),
                       candidate.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The file that a write of `path` replaces: the end of its chain of links, or the path itself.
std::string FileToReplace(const std::string& path) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error)))
        return path;
    const fs::path target = fs::canonical(path, error);
    return error ? path : target.string();
}

std::string SystemReason() {
    return std::strerror(errno);
}

#ifdef _WIN32

std::string ReplaceWith(const std::string& path, std::string_view contents) {
    const std::string temporary = TemporaryPathBeside(path);
    std::FILE* file = std::fopen(temporary.c_str(), "wbx");
    if (!file)
        return SystemReason();
    bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size() &&
                   std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
    std::string reason = written ? "" : SystemReason();
    if (std::fclose(file) != 0 && written) {
        written = false;
        reason = SystemReason();
    }
    if (written && MoveFileExA(temporary.c_str(), path.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        written = false;
        reason = std::system_category().message(static_cast<int>(GetLastError()));
    }
    if (!written)
        std::remove(temporary.c_str());
    return reason;
}

#else

// A file the user marked read-only is not replaced, as it would not be written in place.
std::string WhyNotReplaceable(const std::string& path, struct stat& status, bool& exists) {
    exists = stat(path.c_str(), &status) == 0;
    if (!exists)
        return {};
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return std::strerror(EACCES); // as writing it in place would say
    if (access(path.c_str(), W_OK) != 0)
        return SystemReason();
    return {};
}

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
    const std::string folder = fs::path(path).parent_path().string();
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

std::string ReplaceWith(const std::string& path, std::string_view contents) {
    struct stat old {};
    bool exists = false;
    if (std::string reason = WhyNotReplaceable(path, old, exists); !reason.empty())
        return reason;
    const std::string temporary = TemporaryPathBeside(path);
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return SystemReason();
    bool written = (!exists || fchmod(descriptor, old.st_mode & 07777) == 0) &&
                   WriteAll(descriptor, contents) && fsync(descriptor) == 0;
    std::string reason = written ? "" : SystemReason();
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

#endif

} // namespace

void WriteFileAtomically(const std::string& path, std::string_view contents) {
    if (const std::string reason = ReplaceWith(FileToReplace(path), contents); !reason.empty())
        throw OrvError("Cannot create file " + path + ": " + reason);
}

void RemoveLeftTemporaryFiles(const std::string& path) {
    const fs::path file = FileToReplace(path);
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string name = file.filename().string();
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (IsTemporaryNameOf(name, entry.path().filename().string()))
            fs::remove(entry.path(), error);
    }
}
