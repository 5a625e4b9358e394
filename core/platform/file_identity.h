#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Which file a name leads to: the device (volume) and the file's number on it. A log that the
// game client rotates, a new file under the old name, has another identity than the file still
// open under that name.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t file = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at `path`; nothing when there is none or it cannot be told, with
// the system's reason in `reason`.
std::optional<FileIdentity> IdentityOfPath(const std::string& path, std::string& reason);
