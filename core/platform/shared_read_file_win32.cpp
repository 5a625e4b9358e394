/*
 * Reads a file at given offsets through a handle that shares reading, writing and deleting,
 * without which other programs could not rename or remove it meanwhile.
 */
#include "core/platform/shared_read_file.h"

#include "core/platform/windows_text.h"

#include <algorithm>

#include <windows.h>

std::unique_ptr<SharedReadFile> SharedReadFile::Open(const std::string& path, std::string& reason) {
    const HANDLE file = CreateFileW(WideFromAnsi(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = WindowsErrorText(GetLastError());
        return nullptr;
    }
    return std::unique_ptr<SharedReadFile>(new SharedReadFile(reinterpret_cast<intptr_t>(file)));
}

SharedReadFile::~SharedReadFile() {
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::optional<size_t> SharedReadFile::ReadAt(uint64_t offset, char* buffer, size_t size,
                                             std::string& reason) const {
    // The offset is split into 32-bit halves: 4294967301 gives OffsetHigh 1 and Offset 5.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD read = 0;
    // The count is 32 bits wide too, so a larger size is capped and the caller gets fewer bytes
    // than it asked for.
    if (ReadFile(reinterpret_cast<HANDLE>(handle_), buffer,
                 static_cast<DWORD>(std::min<size_t>(size, MAXDWORD)), &read, &at))
        return read;
    const DWORD error = GetLastError();
    // Windows reports this as an error, which is turned into the 0 that means the end.
    if (error == ERROR_HANDLE_EOF) // an offset at or after the end
        return 0;
    reason = WindowsErrorText(error);
    return std::nullopt;
}
