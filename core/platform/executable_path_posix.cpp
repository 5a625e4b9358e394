/*
 * Finds the program's folder by reading the link that Linux keeps to the running executable.
 */
#include "core/platform/executable_path.h"

#include "core/base/orv_error.h"

#include <filesystem>
#include <system_error>

std::string ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw OrvError("Cannot find the program's folder: " + error.message());
    std::string folder = executable.parent_path().string();
    // An executable directly under "/" has a folder that already ends in the separator.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}
