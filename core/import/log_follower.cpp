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
    file_.close();
    file_.clear();
    errno = 0;
    file_.open(path_, std::ios::binary);
    if (!file_)
        refuse(errno != 0 ? std::strerror(errno) : "it cannot be opened");
    std::string reason;
    identity_ = IdentityOfPath(path_, reason).value_or(FileIdentity{});
    offset_ = lineStart_ = 0;
    pending_.clear();
    skipToLineEnd_ = false;
    const uint64_t size = std::filesystem::file_size(path_, error);
    if (fromStart || error || size == 0)
        return;
    // From the end on: a line the client is still writing there is not read.
    file_.seekg(static_cast<std::streamoff>(size - 1));
    skipToLineEnd_ = file_.get() != '\n';
    offset_ = lineStart_ = size;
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
    if (*identity != identity_) {
        // The old file has ended: its last line, without a line end, is read as an import
        // reads a file's last line.
        if (!pending_.empty() && !skipToLineEnd_)
            TakeLine();
        import_.EndFile();
        Open(true);
        ReadNewBytes();
        return;
    }
    std::error_code error;
    if (std::filesystem::file_size(path_, error) < offset_ && !error) {
        import_.EndFile();
        ReadFromStart();
        ReadNewBytes();
    }
}

void LogFollower::ReadFromStart() {
    file_.clear();
    file_.seekg(0);
    offset_ = lineStart_ = 0;
    pending_.clear();
    skipToLineEnd_ = false;
}

void LogFollower::ReadNewBytes() {
    file_.clear();
    char buffer[1 << 16];
    for (;;) {
        file_.read(buffer, sizeof buffer);
        const auto read = static_cast<size_t>(file_.gcount());
        if (read == 0)
            break;
        for (size_t i = 0; i < read; ++i) {
            const char c = buffer[i];
            if (c == '\n') {
                if (!skipToLineEnd_)
                    TakeLine();
                skipToLineEnd_ = false;
                lineStart_ = offset_ + i + 1;
            } else if (c != '\r' && c != '\0' && !skipToLineEnd_) {
                pending_ += c;
                if (pending_.size() > LogLineReader::MaxLineBytes)
                    throw OrvError(path_ + ", line " +
                                   std::to_string(LineNumberAt(path_, lineStart_)) +
                                   ": a line is longer than " +
                                   std::to_string(LogLineReader::MaxLineBytes >> 20) +
                                   " MB, which no game prints");
            }
        }
        offset_ += read;
    }
    if (file_.bad())
        throw OrvError("Cannot read log " + path_ + ": " + std::strerror(errno));
}

// A line that begins with Ctrl-Z ends the file's block as the end of a file does; the log goes
// on after it.
void LogFollower::TakeLine() {
    try {
        if (pending_.starts_with(EndOfFileMark))
            import_.EndFile();
        else
            import_.ImportLine(pending_);
    } catch (const OrvError& error) {
        throw OrvError(path_ + ", line " + std::to_string(LineNumberAt(path_, lineStart_)) + ": " +
                       error.what());
    }
    pending_.clear();
}
