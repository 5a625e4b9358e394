/*
 * Hands out the lines of a log as views into one buffer, and counts lines up to an offset. The
 * unread bytes are buffer_[begin_, end_): NextLine looks there for a line feed with the masks
 * MarkBlock makes, Deliver turns the bytes before it into the line, and Fill reads more when there
 * is none. NextLineContaining moves begin_ to a candidate line and lets NextLine split it out.
 * Fill moves the data, so earlier views and masks do not outlive it.
 */
#include "core/import/log_line_reader.h"

#include "core/base/orv_error.h"
#include "core/import/line_scan.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <istream>
#include <utility>

namespace {

constexpr size_t ReadChunk = 256 * 1024;

} // namespace

LogFile::LogFile(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {
    if (!file_)
        throw OrvError("Cannot open log " + path + ": " + std::strerror(errno));
}

uint64_t LineNumberAt(const std::string& path, uint64_t offset) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return 0;
    const LogFile file(path);
    uint64_t lineNumber = 1;
    std::vector<char> buffer(ReadChunk);
    while (offset > 0) {
        const size_t read =
            std::fread(buffer.data(), 1, std::min<uint64_t>(offset, ReadChunk), file.Handle());
        if (read == 0)
            return 0;
        lineNumber += static_cast<uint64_t>(std::count(buffer.data(), buffer.data() + read, '\n'));
        offset -= read;
    }
    return lineNumber;
}

LogFile::~LogFile() {
    std::fclose(file_);
}

LogLineReader::LogLineReader(std::FILE* file, ReadObserver observer)
    : file_(file), observer_(std::move(observer)), buffer_(ReadChunk + ScanPadding) {}

LogLineReader::LogLineReader(std::istream& stream, uint64_t length)
    : stream_(&stream), streamUnread_(length), buffer_(ReadChunk + ScanPadding) {}

void LogLineReader::MarkBlock(size_t at) {
    blockAt_ = at;
    MarkLineEndBytes(buffer_.data() + at, blockFeeds_, blockDropped_);
    // The block may reach past end_, where the bytes are not data: with 10 bytes left the mask is
    // 0x3FF. A full block must skip this, as a shift by 64 is undefined.
    if (end_ - at < MarkedBlock) {
        const uint64_t inData = (uint64_t{1} << (end_ - at)) - 1;
        blockFeeds_ &= inData;
        blockDropped_ &= inData;
    }
}

size_t LogLineReader::StartOfLineAt(size_t at) const {
    const std::string_view before(buffer_.data() + begin_, at - begin_);
    const size_t feed = before.rfind('\n');
    return feed == std::string_view::npos ? begin_ : begin_ + feed + 1;
}

bool LogLineReader::NextLineContaining(const BytePairs& pairs, std::string_view& line) {
    for (;;) {
        const size_t found = FindLineToRead(buffer_.data(), begin_, end_, pairs);
        if (found < end_) {
            begin_ = StartOfLineAt(found);
            if (!NextLine(line))
                return false;
            // What counts is the finished line, where dropped bytes no longer part a pair. A line
            // that fails is skipped, NextLine having already moved begin_ past it.
            if (pairs.AnyIn(line))
                return true;
            continue;
        }
        if (atEndOfFile_)
            return false;
        // The last line of the buffer may go on in the next read, which can complete a pair or
        // follow a carriage return: it stays and is looked at again.
        begin_ = StartOfLineAt(end_);
        Fill();
    }
}

bool LogLineReader::NextLine(std::string_view& line) {
    for (;;) {
        size_t firstDropped = end_;
        for (size_t at = begin_; at < end_; at = blockAt_ + MarkedBlock) {
            // Short lines share a block: after a feed at its byte 9, the next call starts at byte
            // 10 and only shifts the masks. Unmarked lies above every offset in use, which forces
            // a new marking after Fill.
            if (at < blockAt_ || at >= blockAt_ + MarkedBlock)
                MarkBlock(at);
            const auto shift = static_cast<unsigned>(at - blockAt_);
            const uint64_t feeds = blockFeeds_ >> shift;
            const uint64_t dropped = blockDropped_ >> shift;
            if (dropped != 0 && firstDropped == end_)
                firstDropped = at + static_cast<size_t>(std::countr_zero(dropped));
            if (feeds != 0) {
                const size_t feed = at + static_cast<size_t>(std::countr_zero(feeds));
                const size_t start = begin_;
                // Moved before Deliver, which itself sets begin_ to end_ when the line begins with
                // Ctrl-Z.
                begin_ = feed + 1;
                // A dropped byte found after the line feed belongs to a later line.
                return Deliver(start, feed, std::min(firstDropped, feed), line);
            }
        }
        if (atEndOfFile_) {
            if (begin_ == end_)
                return false;
            const size_t start = begin_;
            begin_ = end_;
            return Deliver(start, end_, firstDropped, line);
        }
        Fill();
    }
}

// The line is buffer_[start, end); `firstDropped` is the offset of its first carriage return or
// NUL, or `end` when it has none.
bool LogLineReader::Deliver(size_t start, size_t end, size_t firstDropped, std::string_view& line) {
    lineOffset_ = bufferOffset_ + start;
    line = std::string_view(buffer_.data() + start, end - start);
    // A lone dropped byte at the very end only shortens the view: for "ab\r\n" at 0, firstDropped
    // is 2 and end is 3. Otherwise the line is copied without its dropped bytes, and the view is
    // of lineWithoutDropped_.
    if (firstDropped + 1 == end) {
        line.remove_suffix(1);
    } else if (firstDropped < end) {
        lineWithoutDropped_.assign(line.substr(0, firstDropped - start));
        for (char c : line.substr(firstDropped - start))
            if (c != CarriageReturn && c != Nul)
                lineWithoutDropped_ += c;
        line = lineWithoutDropped_;
    }
    // Tested after the dropping, so a Ctrl-Z behind a leading carriage return counts too. With no
    // unread bytes and the end flag set, later calls return false.
    if (!line.empty() && line.front() == CtrlZ) {
        atEndOfFile_ = true;
        endedAtCtrlZ_ = true;
        begin_ = end_;
        return false;
    }
    return true;
}

void LogLineReader::Fill() {
    // Setting begin_ to end_ discards the unfinished line, which would otherwise be delivered cut
    // short.
    if (stopped_) {
        atEndOfFile_ = true;
        begin_ = end_;
        return;
    }
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        bufferOffset_ += begin_;
        end_ -= begin_;
        begin_ = 0;
    }
    blockAt_ = Unmarked;
    // Still full after the move to the front, the buffer holds one unfinished line. It doubles
    // from 256 KB to 64 MB in eight steps; lineOffset_ is set before the throw so that
    // LineOffset() tells where the overlong line begins.
    if (end_ == BufferCapacity()) {
        if (end_ >= MaxLineBytes) {
            lineOffset_ = bufferOffset_;
            throw OrvError("a line is longer than " + std::to_string(MaxLineBytes >> 20) +
                           " MB, which no game prints");
        }
        buffer_.resize(std::min(BufferCapacity() * 2, MaxLineBytes) + ScanPadding);
    }
    const size_t wanted = BufferCapacity() - end_;
    // Cleared so that ThrowReadError cannot report an older error; if it stays 0, EIO is reported.
    errno = 0;
    end_ += stream_ ? ReadFromStream(wanted) : ReadFromFile(wanted);
    if (observer_ && !observer_(bufferOffset_ + end_))
        stopped_ = true;
}

namespace {

[[noreturn]] void ThrowReadError() {
    throw OrvError(std::string("it could not be read: ") + std::strerror(errno != 0 ? errno : EIO));
}

} // namespace

size_t LogLineReader::ReadFromFile(size_t wanted) {
    const size_t read = std::fread(buffer_.data() + end_, 1, wanted, file_);
    if (read < wanted) {
        if (std::ferror(file_))
            ThrowReadError();
        if (std::feof(file_))
            atEndOfFile_ = true;
    }
    return read;
}

size_t LogLineReader::ReadFromStream(size_t wanted) {
    stream_->read(buffer_.data() + end_,
                  static_cast<std::streamsize>(std::min<uint64_t>(wanted, streamUnread_)));
    const auto read = static_cast<size_t>(stream_->gcount());
    streamUnread_ -= read;
    if (stream_->bad())
        ThrowReadError();
    if (streamUnread_ == 0 || stream_->eof())
        atEndOfFile_ = true;
    return read;
}
