#include "core/platform/instance_lock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

std::unique_ptr<InstanceLock> InstanceLock::TryAcquire(const std::string& dataFolder) {
    const std::string path = dataFolder + FileName;
#ifdef _WIN32
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION
                   ? nullptr
                   : std::unique_ptr<InstanceLock>(new InstanceLock(-1));
    return std::unique_ptr<InstanceLock>(new InstanceLock(reinterpret_cast<intptr_t>(file)));
#else
    int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0)
        descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) // a folder where no lock file can be made cannot be written to either
        return std::unique_ptr<InstanceLock>(new InstanceLock(-1));
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(descriptor));
#endif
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
