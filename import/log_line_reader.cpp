#include "import/log_line_reader.h"

#include "store/orv_error.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr size_t ReadChunk = 256 * 1024;
constexpr char CtrlZ = 26;

// Bit i is set where text[i] is a line feed, in `feeds`, or a carriage return, in `returns`,
// for the 64 bytes from `text`.
void MarkLineEndBytes(const char* text, uint64_t& feeds, uint64_t& returns) {
    uint64_t feedBits = 0;
    uint64_t returnBits = 0;
#if defined(__SSE2__)
    const __m128i feed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    for (unsigned part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 16 * part));
        const auto bitsOf = [&](__m128i wanted) {
            return uint64_t(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))))
                   << (16 * part);
        };
        feedBits |= bitsOf(feed);
        returnBits |= bitsOf(carriageReturn);
    }
#else
    for (unsigned i = 0; i < 64; ++i) {
        feedBits |= uint64_t(text[i] == '\n') << i;
        returnBits |= uint64_t(text[i] == '\r') << i;
    }
#endif
    feeds = feedBits;
    returns = returnBits;
}

#if !defined(__SSE2__)
// True where the line holding text[0] must be read whole to tell whether it holds a pair: a pair
// begins there, or a byte NextLine treats apart, a carriage return that does not end the line
// (dropping it joins its neighbours) or a Ctrl-Z (which may end the file).
bool NeedsReading(const char* text, const std::array<std::array<char, 2>, 4>& pairs, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (text[0] == pairs[i][0] && text[1] == pairs[i][1])
            return true;
    return (text[0] == '\r' && text[1] != '\n') || text[0] == CtrlZ;
}
#endif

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

LogLineReader::LogLineReader(std::FILE* file) : file_(file), buffer_(ReadChunk + ScanPadding) {}

void LogLineReader::MarkBlock(size_t at) {
    blockAt_ = at;
    MarkLineEndBytes(buffer_.data() + at, blockFeeds_, blockReturns_);
    if (end_ - at < MarkedBlock) {
        const uint64_t inData = (uint64_t{1} << (end_ - at)) - 1;
        blockFeeds_ &= inData;
        blockReturns_ &= inData;
    }
}

LogLineReader::BytePairs::BytePairs(std::initializer_list<std::string_view> pairs) {
    for (std::string_view pair : pairs) {
        if (pair.size() != 2 || count_ == Capacity)
            throw std::invalid_argument("BytePairs takes up to four pairs of two bytes");
        pairs_[count_++] = {pair[0], pair[1]};
    }
}

bool LogLineReader::BytePairs::AnyIn(std::string_view line) const {
    for (size_t i = 0; i + 1 < line.size(); ++i)
        for (size_t p = 0; p < count_; ++p)
            if (line[i] == pairs_[p][0] && line[i + 1] == pairs_[p][1])
                return true;
    return false;
}

// The first offset in [from, until) where NeedsReading holds, or `until`. Reads one byte past
// each offset, which the buffer's padding allows: a hit made of a byte past the data costs one
// line read for nothing.
size_t LogLineReader::NextLineToRead(const BytePairs& pairs, size_t from, size_t until) const {
    const char* text = buffer_.data();
    size_t at = from;
#if defined(__SSE2__)
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i feed = _mm_set1_epi8('\n');
    const __m128i ctrlZ = _mm_set1_epi8(CtrlZ);
    __m128i firsts[BytePairs::Capacity];
    __m128i seconds[BytePairs::Capacity];
    for (size_t p = 0; p < pairs.count_; ++p) {
        firsts[p] = _mm_set1_epi8(pairs.pairs_[p][0]);
        seconds[p] = _mm_set1_epi8(pairs.pairs_[p][1]);
    }
    for (; at < until; at += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + 1));
        __m128i hits = _mm_or_si128(
            _mm_cmpeq_epi8(here, ctrlZ),
            _mm_andnot_si128(_mm_cmpeq_epi8(next, feed), _mm_cmpeq_epi8(here, carriageReturn)));
        for (size_t p = 0; p < pairs.count_; ++p)
            hits = _mm_or_si128(hits, _mm_and_si128(_mm_cmpeq_epi8(here, firsts[p]),
                                                    _mm_cmpeq_epi8(next, seconds[p])));
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)))
            return std::min(until, at + static_cast<size_t>(std::countr_zero(mask)));
    }
    return until;
#else
    for (; at < until; ++at)
        if (NeedsReading(text + at, pairs.pairs_, pairs.count_))
            return at;
    return until;
#endif
}

size_t LogLineReader::StartOfLineAt(size_t at) const {
    const std::string_view before(buffer_.data() + begin_, at - begin_);
    const size_t feed = before.rfind('\n');
    return feed == std::string_view::npos ? begin_ : begin_ + feed + 1;
}

bool LogLineReader::NextLineContaining(const BytePairs& pairs, std::string_view& line) {
    for (;;) {
        const size_t found = NextLineToRead(pairs, begin_, end_);
        if (found < end_) {
            begin_ = StartOfLineAt(found);
            if (!NextLine(line))
                return false;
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
        size_t firstCr = end_;
        for (size_t at = begin_; at < end_; at = blockAt_ + MarkedBlock) {
            if (at < blockAt_ || at >= blockAt_ + MarkedBlock)
                MarkBlock(at);
            const auto shift = static_cast<unsigned>(at - blockAt_);
            const uint64_t feeds = blockFeeds_ >> shift;
            const uint64_t returns = blockReturns_ >> shift;
            if (returns != 0 && firstCr == end_)
                firstCr = at + static_cast<size_t>(std::countr_zero(returns));
            if (feeds != 0) {
                const size_t feed = at + static_cast<size_t>(std::countr_zero(feeds));
                const size_t start = begin_;
                begin_ = feed + 1;
                // A carriage return found after the line feed belongs to a later line.
                return Deliver(start, feed, std::min(firstCr, feed), line);
            }
        }
        if (atEndOfFile_) {
            if (begin_ == end_)
                return false;
            const size_t start = begin_;
            begin_ = end_;
            return Deliver(start, end_, firstCr, line);
        }
        Fill();
    }
}

// The line is buffer_[start, end); `firstCr` is the offset of its first carriage return, or `end`
// when it has none.
bool LogLineReader::Deliver(size_t start, size_t end, size_t firstCr, std::string_view& line) {
    line = std::string_view(buffer_.data() + start, end - start);
    if (firstCr + 1 == end) {
        line.remove_suffix(1);
    } else if (firstCr < end) {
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
    blockAt_ = Unmarked;
    if (end_ == BufferCapacity())
        buffer_.resize(BufferCapacity() * 2 + ScanPadding);
    const size_t wanted = BufferCapacity() - end_;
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
