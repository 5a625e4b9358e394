#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// A file open for reading that other programs may go on writing, renaming and deleting
// meanwhile: the game client rotates the log that is being followed. Closed when it goes.
class SharedReadFile {
public:
    // The open file, or nullptr with the system's reason in `reason`. Opening never waits.
    static std::unique_ptr<SharedReadFile> Open(const std::string& path, std::string& reason);
    ~SharedReadFile();
    SharedReadFile(const SharedReadFile&) = delete;
    SharedReadFile& operator=(const SharedReadFile&) = delete;

    // Reads at most `size` bytes from `offset` on into `buffer`: how many it read, 0 at the end
    // of the file; nothing, with the system's reason in `reason`, when reading fails.
    std::optional<size_t> ReadAt(uint64_t offset, char* buffer, size_t size,
                                 std::string& reason) const;

private:
    explicit SharedReadFile(intptr_t handle) : handle_(handle) {}
    intptr_t handle_;
};
