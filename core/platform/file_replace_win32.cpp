/*
 * Replaces a file by writing a new one and moving it over the old. The data is flushed and the
 * handle closed before the move, and a failure on the way deletes the temporary file.
 */
#include "core/platform/file_replace.h"

#include "core/platform/windows_text.h"

#include <algorithm>

#include <windows.h>

namespace {

bool WriteAll(HANDLE file, std::string_view contents) {
    while (!contents.empty()) {
        // WriteFile takes a 32-bit count, so the data goes in pieces of at most 1 GB: 2.5 GB takes
        // at least three calls.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(contents.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, contents.data(), chunk, &written, nullptr) || written == 0)
            return false;
        contents.remove_prefix(written);
    }
    return true;
}

} // namespace

std::string ReplaceFileContents(const std::string& path, const std::string& temporary,
                                std::string_view contents) {
    const std::wstring widePath = WideFromAnsi(path);
    const std::wstring wideTemporary = WideFromAnsi(temporary);
    // A file the user marked read-only is not replaced, as it would not be written in place.
    const DWORD attributes = GetFileAttributesW(widePath.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return WindowsErrorText(ERROR_ACCESS_DENIED);
    // CREATE_NEW fails when the name is already in use, so no other file is overwritten.
    const HANDLE file = CreateFileW(wideTemporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return WindowsErrorText(GetLastError());
    bool written = WriteAll(file, contents) && FlushFileBuffers(file);
    std::string reason = written ? "" : WindowsErrorText(GetLastError());
    // The file was opened without sharing, so the move would fail while this handle is open. The
    // reason is taken before, as closing may change the last error.
    CloseHandle(file);
    if (written && !MoveFileExW(wideTemporary.c_str(), widePath.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        written = false;
        reason = WindowsErrorText(GetLastError());
    }
    if (!written)
        DeleteFileW(wideTemporary.c_str());
    return reason;
}
