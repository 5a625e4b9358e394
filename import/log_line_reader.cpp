#include "import/log_line_reader.h"

#include "store/orv_error.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr size_t ReadChunk = 256 * 1024;
constexpr char CtrlZ = 26;

} // namespace

std::string FileErrorText(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
        return "File not found";
    case EACCES:
    case EPERM:
        return "File access denied";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    default:
        return "I/O error " + std::to_string(errorNumber);
    }
}

LogFile::LogFile(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {
    if (!file_)
        throw OrvError(FileErrorText(errno));
}

LogFile::~LogFile() {
    std::fclose(file_);
}

LogLineReader::LogLineReader(std::FILE* file) : file_(file), buffer_(ReadChunk) {}

bool LogLineReader::NextLine(std::string_view& line) {
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const size_t available = end_ - begin_;
        if (const void* feed = std::memchr(start, '\n', available)) {
            const auto length = static_cast<size_t>(static_cast<const char*>(feed) - start);
            begin_ += length + 1;
            return Deliver(start, length, line);
        }
        if (atEndOfFile_) {
            if (available == 0)
                return false;
            begin_ = end_;
            return Deliver(start, available, line);
        }
        Fill();
    }
}

bool LogLineReader::Deliver(const char* start, size_t length, std::string_view& line) {
    if (length > 0 && start[length - 1] == '\r')
        --length;
    line = std::string_view(start, length);
    if (std::memchr(start, '\r', length)) {
        lineWithoutCr_.clear();
        for (char c : line)
            if (c != '\r')
                lineWithoutCr_ += c;
        line = lineWithoutCr_;
    }
    if (!line.empty() && line.front() == CtrlZ) {
        atEndOfFile_ = true;
        begin_ = end_;
        return false;
    }
    return true;
}

void LogLineReader::Fill() {
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size())
        buffer_.resize(buffer_.size() * 2);
    const size_t wanted = buffer_.size() - end_;
    errno = 0;
    const size_t read = std::fread(buffer_.data() + end_, 1, wanted, file_);
    end_ += read;
    if (read < wanted) {
        if (std::ferror(file_))
            throw OrvError(FileErrorText(errno != 0 ? errno : EIO));
        if (std::feof(file_))
            atEndOfFile_ = true;
    }
}
