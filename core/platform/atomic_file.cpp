#include "core/platform/atomic_file.h"

#include "core/base/orv_error.h"

#include <cstdio>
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

std::string TemporaryPathBeside(const std::string& path) {
    std::random_device random;
    return path + ".tmp" + std::to_string(random() % 1000000);
}

// A file the user marked read-only is not replaced, as it would not be written in place. On
// Windows the rename itself refuses such a file.
bool MayReplace(const std::string& path) {
#ifdef _WIN32
    (void)path;
    return true;
#else
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return true;
    const bool markedWritable = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return markedWritable && access(path.c_str(), W_OK) == 0;
#endif
}

bool WriteAndFlush(const std::string& path, std::string_view contents) {
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (!file)
        return false;
    bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size() &&
                   std::fflush(file) == 0;
#ifdef _WIN32
    written = written && _commit(_fileno(file)) == 0;
#else
    written = written && fsync(fileno(file)) == 0;
#endif
    return std::fclose(file) == 0 && written;
}

bool ReplaceFile(const std::string& from, const std::string& to) {
#ifdef _WIN32
    return MoveFileExA(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return false;
    // Make the rename itself durable.
    const std::string folder = std::filesystem::path(to).parent_path().string();
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
    return true;
#endif
}

} // namespace

void WriteFileAtomically(const std::string& path, std::string_view contents) {
    if (!MayReplace(path))
        throw OrvError("Cannot create file " + path);
    const std::string temporary = TemporaryPathBeside(path);
    if (!WriteAndFlush(temporary, contents) || !ReplaceFile(temporary, path)) {
        std::remove(temporary.c_str());
        throw OrvError("Cannot create file " + path);
    }
}
