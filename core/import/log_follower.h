#pragma once

#include "core/platform/file_identity.h"
#include "core/platform/shared_read_file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LogImport;

// Follows a log while the game client writes it: each poll imports the lines completed since
// the one before, by the rules of an import. A line is read once its line end has come, so a
// block is taken at the line that ends it, as in an import; a block still open at the end of
// a paused log waits for that line. A line that begins with Ctrl-Z ends what is read of the file,
// as in an import. A log truncated or rewritten in place (told by its first bytes and by those
// before the point read to) is read again from its start; a new file under the log's name (a
// rotation) is read from its start once the old file's last lines are read. Either ends the old
// file as the end of a file does: its open block is dropped.
//
// Between polls the item list may change (the window's edits, deletes, merges): the lines after
// the last one that ends a block are held back until one does, so that no block is open on a
// position in the list while the follower waits.
class LogFollower {
public:
    // Polls a log that has gone may take before it counts as gone: a rotation that renames the
    // log and then creates the new one leaves the name empty for a moment.
    static constexpr int PollsBeforeGone = 20;
    // Far more lines than a block has; a longer run without a line that ends a block is read
    // without waiting for one.
    static constexpr size_t MaxHeldLines = 10000;
    // The most one poll reads, so that a log growing faster than it is read still lets the
    // caller save and stop between polls.
    static constexpr uint64_t MaxBytesPerPoll = uint64_t{8} << 20;
    // How many of the first bytes read, and of the last, tell whether the file still holds them.
    static constexpr size_t KeptBytes = 4096;

    // Opens the log, to be read from its start or from its current end. Throws OrvError
    // "Cannot follow log PATH: REASON" when it is no regular file or cannot be opened.
    LogFollower(std::string path, LogImport& import, bool fromStart);
    LogFollower(const LogFollower&) = delete;
    LogFollower& operator=(const LogFollower&) = delete;

    // Reads what has come since the last poll, MaxBytesPerPoll at the most: true when more is
    // there to read, so that the caller polls again at once. Throws OrvError, its text beginning
    // with the path, when the log has gone for PollsBeforeGone polls, cannot be read, or holds
    // a number that does not convert (the import's error, "PATH, line N: ...").
    bool Poll();

    const std::string& Path() const { return path_; }

private:
    struct Line {
        uint64_t start; // where it begins in the open file
        std::string text;
    };

    void Open(bool fromStart);
    bool StillHoldsTheBytesRead() const;
    std::string ReadStretch(uint64_t offset, size_t size) const;
    bool ReadNewBytes(uint64_t budget);
    size_t TakeBytes(const char* bytes, size_t size);
    void KeepBytesRead(const char* bytes, size_t size);
    void EndLine();
    void EndAtCtrlZ();
    void TakeHeldLines();
    void Take(const Line& line);
    void ReadFromStart();

    std::string path_;
    LogImport& import_;
    std::unique_ptr<SharedReadFile> file_; // the game client may still rename and delete it
    FileIdentity identity_;
    uint64_t offset_ = 0; // the bytes of the open file read so far
    std::string head_;    // its first KeptBytes bytes, or all read when fewer
    std::string tail_;    // the last KeptBytes bytes before offset_, or all read when fewer
    bool endedAtCtrlZ_ = false;
    Line pending_; // the line whose line end has not come yet
    bool skipToLineEnd_ = false;
    std::vector<Line> held_;
    int pollsGone_ = 0;
};
