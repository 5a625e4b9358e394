#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// An exclusive lock on a data folder, held by the program that may write its data files.
// It goes with the process: a lock file left by a holder that crashed is stale, and the next
// program takes it over. A clean end removes the lock file.
class InstanceLock {
public:
    // The lock on the folder, or nullptr when another running process holds it. Where this
    // process cannot write into the folder, or cannot open the lock file for writing, the lock
    // may hold nothing, and NotWritableReason tells why. The holder's program name and process
    // number go into the lock file, for HolderOf.
    static std::unique_ptr<InstanceLock> TryAcquire(const std::string& dataFolder,
                                                    std::string_view programName = "Orv_db");

    // Who holds the folder's lock, from its lock file; both empty when unknown.
    struct Holder {
        std::string program;
        std::string process;
        // "Orv_db (process 1234)"; "Orv_db" alone, or "another program", for what is unknown.
        std::string Described() const;
    };
    static Holder HolderOf(const std::string& dataFolder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Empty when the folder can be written to; otherwise why it cannot, such as
    // "Permission denied" or what stands in the lock file's place.
    const std::string& NotWritableReason() const { return notWritableReason_; }

    // Empty while the lock file at the lock's path is still the file this lock holds; otherwise
    // what became of it ("... was removed", "... was replaced"). Another program may then have
    // taken the folder, so its data files are no longer this program's to write over.
    std::string LossReason() const;

    static constexpr const char* FileName = "Orv_db.lock";

private:
    InstanceLock(intptr_t handle, std::string path, std::string notWritableReason)
        : handle_(handle), path_(std::move(path)),
          notWritableReason_(std::move(notWritableReason)) {}
    intptr_t handle_;
    std::string path_;
    std::string notWritableReason_;
};
