#include "core/platform/instance_lock.h"

#include <fstream>

#ifdef _WIN32
#include <system_error>
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

std::unique_ptr<InstanceLock> InstanceLock::TryAcquire(const std::string& dataFolder,
                                                       std::string_view programName) {
    const std::string path = dataFolder + FileName;
#ifdef _WIN32
    (void)programName; // the file cannot be shared while it is held, so it names no holder
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_SHARING_VIOLATION)
            return nullptr;
        return std::unique_ptr<InstanceLock>(
            new InstanceLock(-1, std::system_category().message(static_cast<int>(error))));
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(reinterpret_cast<intptr_t>(file), {}));
#else
    std::string notWritableReason;
    int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        notWritableReason = std::strerror(errno);
        descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } else if (faccessat(AT_FDCWD, dataFolder.empty() ? "." : dataFolder.c_str(), W_OK,
                         AT_EACCESS) != 0) {
        // A lock file left by an earlier run opens, but the data files are replaced through
        // new files beside them.
        notWritableReason = std::strerror(errno);
    }
    if (descriptor < 0)
        return std::unique_ptr<InstanceLock>(new InstanceLock(-1, notWritableReason));
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        close(descriptor);
        return nullptr;
    }
    if (notWritableReason.empty()) {
        const std::string holder = std::string(programName) + " " + std::to_string(getpid()) + "\n";
        if (ftruncate(descriptor, 0) != 0 ||
            pwrite(descriptor, holder.data(), holder.size(), 0) != ssize_t(holder.size()))
            notWritableReason = std::strerror(errno);
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(descriptor, notWritableReason));
#endif
}

InstanceLock::Holder InstanceLock::HolderOf(const std::string& dataFolder) {
    std::ifstream file(dataFolder + FileName);
    Holder holder;
    file >> holder.program >> holder.process;
    return holder;
}

InstanceLock::~InstanceLock() {
    if (handle_ == -1)
        return;
#ifdef _WIN32
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
#else
    close(static_cast<int>(handle_));
#endif
}
