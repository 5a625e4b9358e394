#include "core/import/log_follower.h"

#include "core/base/orv_error.h"
#include "core/import/log_import.h"
#include "core/import/log_line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr char EndOfFileMark = 26; // Ctrl-Z

// After it no block is open: an empty line, or a prompt with nothing after it, ends the block
// (the import removes a prompt "<...>" from the start of a line).
bool EndsBlock(std::string_view line) {
    if (line.starts_with('<')) {
        const size_t close = line.find('>');
        if (close != std::string_view::npos)
            line.remove_prefix(close + 1);
    }
    return line.empty();
}

} // namespace

LogFollower::LogFollower(std::string path, LogImport& import, bool fromStart)
    : path_(std::move(path)), import_(import) {
    Open(fromStart);
}

void LogFollower::Open(bool fromStart) {
    auto refuse = [this](const std::string& reason) {
        throw OrvError("Cannot follow log " + path_ + ": " + reason);
    };
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path_, error);
    if (status.type() == std::filesystem::file_type::not_found)
        refuse(std::strerror(ENOENT));
    if (error)
        refuse(error.message());
    if (status.type() == std::filesystem::file_type::directory)
        refuse("it is a folder");
    if (status.type() != std::filesystem::file_type::regular)
        refuse("it is not a regular file");
    std::string reason;
    std::unique_ptr<SharedReadFile> file = SharedReadFile::Open(path_, reason);
    if (!file)
        refuse(reason);
    file_ = std::move(file);
    identity_ = IdentityOfPath(path_, reason).value_or(FileIdentity{});
    ReadFromStart();
    const uint64_t size = std::filesystem::file_size(path_, error);
    if (fromStart || error || size == 0)
        return;
    // From the end on: a line the client is still writing there is not read.
    char last = 0;
    skipToLineEnd_ = file_->ReadAt(size - 1, &last, 1, reason) != 1u || last != '\n';
    offset_ = pending_.start = size;
    const size_t kept = static_cast<size_t>(std::min<uint64_t>(size, KeptBytes));
    head_ = ReadStretch(0, kept);
    tail_ = ReadStretch(size - kept, kept);
}

bool LogFollower::Poll() {
    if (!StillHoldsTheBytesRead()) {
        // Truncated or rewritten in place: the old content has ended, its open line is gone.
        TakeHeldLines();
        import_.EndFile();
        ReadFromStart();
    }
    if (ReadNewBytes(MaxBytesPerPoll))
        return true;
    std::string reason;
    const std::optional<FileIdentity> identity = IdentityOfPath(path_, reason);
    if (!identity) {
        if (++pollsGone_ >= PollsBeforeGone)
            throw OrvError("The log " + path_ + " has gone: " + reason);
        return false;
    }
    pollsGone_ = 0;
    if (*identity == identity_)
        return false;
    // A rotation: the old file's last line, without a line end, is read as an import reads a
    // file's last line.
    if (!pending_.text.empty() && !skipToLineEnd_)
        held_.push_back(std::move(pending_));
    TakeHeldLines();
    import_.EndFile();
    Open(true);
    return ReadNewBytes(MaxBytesPerPoll);
}

bool LogFollower::StillHoldsTheBytesRead() const {
    return ReadStretch(0, head_.size()) == head_ &&
           ReadStretch(offset_ - tail_.size(), tail_.size()) == tail_;
}

// What the open file holds from `offset` on, `size` bytes or fewer at its end.
std::string LogFollower::ReadStretch(uint64_t offset, size_t size) const {
    std::string stretch(size, '\0');
    size_t filled = 0;
    std::string reason;
    while (filled < size) {
        const std::optional<size_t> read =
            file_->ReadAt(offset + filled, stretch.data() + filled, size - filled, reason);
        if (!read)
            throw OrvError("Cannot read log " + path_ + ": " + reason);
        if (*read == 0)
            break;
        filled += *read;
    }
    stretch.resize(filled);
    return stretch;
}

void LogFollower::ReadFromStart() {
    offset_ = 0;
    pending_ = {};
    skipToLineEnd_ = false;
    held_.clear();
    head_.clear();
    tail_.clear();
    endedAtCtrlZ_ = false;
}

// Reads on, `budget` bytes at the most: true when it ran out before the end of the file.
bool LogFollower::ReadNewBytes(uint64_t budget) {
    char buffer[1 << 16];
    std::string reason;
    while (!endedAtCtrlZ_) {
        if (budget == 0)
            return true;
        const size_t wanted = static_cast<size_t>(std::min<uint64_t>(sizeof buffer, budget));
        const std::optional<size_t> read = file_->ReadAt(offset_, buffer, wanted, reason);
        if (!read)
            throw OrvError("Cannot read log " + path_ + ": " + reason);
        if (*read == 0)
            break;
        const size_t taken = TakeBytes(buffer, *read);
        KeepBytesRead(buffer, taken);
        offset_ += taken;
        budget -= taken;
    }
    return false;
}

// Takes bytes read at offset_ into lines: how many it took, fewer than `size` when a Ctrl-Z
// ends the file.
size_t LogFollower::TakeBytes(const char* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            if (!skipToLineEnd_)
                EndLine();
            skipToLineEnd_ = false;
            pending_ = {offset_ + i + 1, {}};
        } else if (c == EndOfFileMark && pending_.text.empty() && !skipToLineEnd_) {
            EndAtCtrlZ();
            return i + 1;
        } else if (c != '\r' && c != '\0' && !skipToLineEnd_) {
            pending_.text += c;
            if (pending_.text.size() > LogLineReader::MaxLineBytes)
                throw OrvError(
                    path_ + ", line " + std::to_string(LineNumberAt(path_, pending_.start)) +
                    ": a line is longer than " + std::to_string(LogLineReader::MaxLineBytes >> 20) +
                    " MB, which no game prints");
        }
    }
    return size;
}

// Keeps the first bytes of the file and the last ones read, `bytes` being those at offset_.
void LogFollower::KeepBytesRead(const char* bytes, size_t size) {
    if (offset_ < KeptBytes)
        head_.append(bytes, std::min<size_t>(size, KeptBytes - offset_));
    if (size >= KeptBytes) {
        tail_.assign(bytes + size - KeptBytes, KeptBytes);
        return;
    }
    tail_.append(bytes, size);
    if (tail_.size() > KeptBytes)
        tail_.erase(0, tail_.size() - KeptBytes);
}

void LogFollower::EndLine() {
    const bool endsBlock = EndsBlock(pending_.text);
    held_.push_back(std::move(pending_));
    if (endsBlock || held_.size() > MaxHeldLines)
        TakeHeldLines();
}

// A line that begins with Ctrl-Z ends the file: the lines before it are taken, its open block
// is dropped, and nothing after it is read until the file is truncated, rewritten or rotated.
void LogFollower::EndAtCtrlZ() {
    TakeHeldLines();
    import_.EndFile();
    pending_ = {};
    endedAtCtrlZ_ = true;
}

void LogFollower::TakeHeldLines() {
    for (const Line& line : held_)
        Take(line);
    held_.clear();
}

void LogFollower::Take(const Line& line) {
    try {
        import_.ImportLine(line.text);
    } catch (const OrvError& error) {
        throw OrvError(path_ + ", line " + std::to_string(LineNumberAt(path_, line.start)) + ": " +
                       error.what());
    }
}
