/*
 * Finds the folder of the running program by asking the system for the executable's own path and
 * cutting off the file name.
 */
#include "core/platform/executable_path.h"

#include "core/base/orv_error.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

std::string ExecutableFolder() {
#ifdef _WIN32
    wchar_t buffer[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, DWORD(std::size(buffer)));
    // A length equal to the buffer's size means the path was cut, so it counts as a failure too.
    if (length == 0 || length == std::size(buffer))
        throw OrvError("Cannot find the program's folder: " +
                       std::system_category().message(static_cast<int>(GetLastError())));
    const std::filesystem::path executable(std::wstring(buffer, length));
#else
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw OrvError("Cannot find the program's folder: " + error.message());
#endif
    std::string folder = executable.parent_path().string();
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    // The root folder already ends in its separator; adding another would double it.
    if (folder.empty() || folder.back() != separator)
        folder += separator;
    return folder;
}
