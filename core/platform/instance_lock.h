#pragma once

#include <memory>
#include <string>

// An exclusive lock on a data folder, held by the program that may write its data files.
// It goes with the process, so a crashed holder leaves nothing behind.
class InstanceLock {
public:
    // The lock on the folder, or nullptr when another process holds it.
    static std::unique_ptr<InstanceLock> TryAcquire(const std::string& dataFolder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    static constexpr const char* FileName = "Orv_db.lock";

private:
    explicit InstanceLock(intptr_t handle) : handle_(handle) {}
    intptr_t handle_;
};
