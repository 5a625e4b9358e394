/*
 * Tells files apart by volume serial number and file index, which Windows gives only for an open
 * handle, so the path is opened briefly and closed again.
 */
#include "core/platform/file_identity.h"

#include "core/platform/windows_text.h"

#include <windows.h>

namespace {

std::optional<FileIdentity> IdentityOfHandle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(handle, &information))
        return std::nullopt;
    // The index comes in two 32-bit halves: high 1 and low 5 make 4294967301.
    return FileIdentity{information.dwVolumeSerialNumber,
                        (uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

} // namespace

// Opened for no access, sharing everything, so that the client may go on writing, renaming
// and deleting the file meanwhile.
std::optional<FileIdentity> IdentityOfPath(const std::string& path, std::string& reason) {
    // The backup flag lets a folder be opened as well as a file.
    const HANDLE handle = CreateFileW(WideFromAnsi(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = WindowsErrorText(GetLastError());
        return std::nullopt;
    }
    const std::optional<FileIdentity> identity = IdentityOfHandle(handle);
    // The error is read before CloseHandle, which could change it.
    if (!identity)
        reason = WindowsErrorText(GetLastError());
    CloseHandle(handle);
    return identity;
}
