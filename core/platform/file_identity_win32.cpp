#include "core/platform/file_identity.h"

#include <filesystem>
#include <system_error>

#include <windows.h>

namespace {

std::optional<FileIdentity> IdentityOfHandle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(handle, &information))
        return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber,
                        (uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

std::string LastErrorText() {
    return std::system_category().message(static_cast<int>(GetLastError()));
}

} // namespace

// Opened for no access, sharing everything, so that the client may go on writing, renaming
// and deleting the file meanwhile.
std::optional<FileIdentity> IdentityOfPath(const std::string& path, std::string& reason) {
    const HANDLE handle = CreateFileW(std::filesystem::path(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = LastErrorText();
        return std::nullopt;
    }
    const std::optional<FileIdentity> identity = IdentityOfHandle(handle);
    if (!identity)
        reason = LastErrorText();
    CloseHandle(handle);
    return identity;
}
