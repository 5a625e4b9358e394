#include "core/import/log_follower.h"

#include "core/base/orv_error.h"
#include "core/import/log_import.h"
#include "core/import/log_line_reader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr char EndOfFileMark = 26; // Ctrl-Z

// After it no block is open: an empty line, or a prompt with nothing after it, ends the block
// (the import removes a prompt "<...>" from the start of a line), and a line that begins with
// Ctrl-Z ends the file's block.
bool EndsBlock(std::string_view line) {
    if (line.starts_with('<')) {
        const size_t close = line.find('>');
        if (close != std::string_view::npos)
            line.remove_prefix(close + 1);
    }
    return line.empty() || line.starts_with(EndOfFileMark);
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
}

void LogFollower::Poll() {
    ReadNewBytes();
    std::string reason;
    const std::optional<FileIdentity> identity = IdentityOfPath(path_, reason);
    if (!identity) {
        if (++pollsGone_ >= PollsBeforeGone)
            throw OrvError("The log " + path_ + " has gone: " + reason);
        return;
    }
    pollsGone_ = 0;
    std::error_code error;
    const bool rotated = *identity != identity_;
    const bool truncated = !rotated && std::filesystem::file_size(path_, error) < offset_ && !error;
    if (!rotated && !truncated)
        return;
    // The old file has ended. After a rotation its last line, without a line end, is read as
    // an import reads a file's last line; after a truncation it is gone.
    if (rotated && !pending_.text.empty() && !skipToLineEnd_)
        held_.push_back(std::move(pending_));
    TakeHeldLines();
    import_.EndFile();
    if (rotated)
        Open(true);
    else
        ReadFromStart();
    ReadNewBytes();
}

void LogFollower::ReadFromStart() {
    offset_ = 0;
    pending_ = {};
    skipToLineEnd_ = false;
    held_.clear();
}

void LogFollower::ReadNewBytes() {
    char buffer[1 << 16];
    std::string reason;
    for (;;) {
        const std::optional<size_t> read = file_->ReadAt(offset_, buffer, sizeof buffer, reason);
        if (!read)
            throw OrvError("Cannot read log " + path_ + ": " + reason);
        if (*read == 0)
            break;
        for (size_t i = 0; i < *read; ++i) {
            const char c = buffer[i];
            if (c == '\n') {
                if (!skipToLineEnd_)
                    EndLine();
                skipToLineEnd_ = false;
                pending_ = {offset_ + i + 1, {}};
            } else if (c != '\r' && c != '\0' && !skipToLineEnd_) {
                pending_.text += c;
                if (pending_.text.size() > LogLineReader::MaxLineBytes)
                    throw OrvError(path_ + ", line " +
                                   std::to_string(LineNumberAt(path_, pending_.start)) +
                                   ": a line is longer than " +
                                   std::to_string(LogLineReader::MaxLineBytes >> 20) +
                                   " MB, which no game prints");
            }
        }
        offset_ += *read;
    }
}

void LogFollower::EndLine() {
    const bool endsBlock = EndsBlock(pending_.text);
    held_.push_back(std::move(pending_));
    if (endsBlock || held_.size() > MaxHeldLines)
        TakeHeldLines();
}

void LogFollower::TakeHeldLines() {
    for (const Line& line : held_)
        Take(line);
    held_.clear();
}

// A line that begins with Ctrl-Z ends the file's block as the end of a file does; the log goes
// on after it.
void LogFollower::Take(const Line& line) {
    try {
        if (line.text.starts_with(EndOfFileMark))
            import_.EndFile();
        else
            import_.ImportLine(line.text);
    } catch (const OrvError& error) {
        throw OrvError(path_ + ", line " + std::to_string(LineNumberAt(path_, line.start)) + ": " +
                       error.what());
    }
}
