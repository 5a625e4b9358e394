#include "core/platform/instance_lock.h"

#include "core/platform/windows_text.h"

#include <windows.h>

// The lock is the open lock file itself: others may read it (for HolderOf) but neither open it
// for writing nor remove or replace it while it is held.
std::unique_ptr<InstanceLock> InstanceLock::TryAcquire(const std::string& dataFolder,
                                                       std::string_view programName) {
    const std::string path = dataFolder + FileName;
    const HANDLE file =
        CreateFileW(WideFromAnsi(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_SHARING_VIOLATION)
            return nullptr;
        return std::unique_ptr<InstanceLock>(new InstanceLock(-1, path, WindowsErrorText(error)));
    }
    std::string notWritableReason;
    const std::string holder =
        std::string(programName) + " " + std::to_string(GetCurrentProcessId()) + "\n";
    DWORD written = 0;
    if (!WriteFile(file, holder.data(), static_cast<DWORD>(holder.size()), &written, nullptr) ||
        written != holder.size() || !SetEndOfFile(file))
        notWritableReason = WindowsErrorText(GetLastError());
    return std::unique_ptr<InstanceLock>(
        new InstanceLock(reinterpret_cast<intptr_t>(file), path, notWritableReason));
}

// An open file without FILE_SHARE_DELETE cannot be removed or renamed over.
std::string InstanceLock::LossReason() const {
    return {};
}

// A program that opens the file between the two calls keeps it: the removal then fails.
InstanceLock::~InstanceLock() {
    if (handle_ == -1)
        return;
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
    if (notWritableReason_.empty())
        DeleteFileW(WideFromAnsi(path_).c_str());
}
