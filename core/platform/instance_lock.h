#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// An exclusive lock on a data folder, held by the program that may write its data files.
// It goes with the process, so a crashed holder leaves nothing behind.
class InstanceLock {
public:
    // The lock on the folder, or nullptr when another process holds it. Where this process
    // cannot write into the folder, or cannot open the lock file, the lock may hold nothing,
    // and NotWritableReason tells why. The holder's program name and process number go into
    // the lock file, for HolderOf.
    static std::unique_ptr<InstanceLock> TryAcquire(const std::string& dataFolder,
                                                    std::string_view programName = "Orv_db");

    // Who holds the folder's lock, from its lock file; both empty when unknown.
    struct Holder {
        std::string program;
        std::string process;
    };
    static Holder HolderOf(const std::string& dataFolder);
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
