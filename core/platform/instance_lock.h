#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

// An exclusive lock on a data folder, held by the program that may write its data files.
// It goes with the process, so a crashed holder leaves nothing behind.
class InstanceLock {
public:
    // The lock on the folder, or nullptr when another process holds it. Where this process
    // cannot write into the folder, the lock may hold nothing, and NotWritableReason tells why.
    static std::unique_ptr<InstanceLock> TryAcquire(const std::string& dataFolder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Empty when the folder can be written to; otherwise the system's reason why it cannot,
    // such as "Permission denied".
    const std::string& NotWritableReason() const { return notWritableReason_; }

    static constexpr const char* FileName = "Orv_db.lock";

private:
    InstanceLock(intptr_t handle, std::string notWritableReason)
        : handle_(handle), notWritableReason_(std::move(notWritableReason)) {}
    intptr_t handle_;
    std::string notWritableReason_;
};
