#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

// Scans of the log reader's buffer, many bytes at a time. Each reads up to LineScanReach bytes
// past the offsets it looks at, so the buffer must hold that many bytes beyond its data.
constexpr size_t LineScanReach = 64;

// Bytes the reader treats apart: carriage returns and NUL bytes are dropped from lines, as a
// client's display shows neither (telnet sends a bare carriage return as CR NUL), and a Ctrl-Z
// at the start of a line ends the file.
constexpr char CarriageReturn = '\r';
constexpr char Nul = '\0';
constexpr char CtrlZ = 26;

// Bit i is set where text[i] is a line feed, in `feeds`, or a byte dropped from lines (a
// carriage return or a NUL), in `dropped`, for the 64 bytes from `text`.
void MarkLineEndBytes(const char* text, uint64_t& feeds, uint64_t& dropped);

// Pairs of adjacent bytes that a line is looked for by.
class BytePairs {
public:
    static constexpr size_t Capacity = 4;
    explicit BytePairs(std::initializer_list<std::string_view> pairs);

    bool AnyIn(std::string_view line) const;

    size_t Count() const { return count_; }
    char First(size_t pair) const { return pairs_[pair][0]; }
    char Second(size_t pair) const { return pairs_[pair][1]; }

private:
    std::array<std::array<char, 2>, Capacity> pairs_{};
    size_t count_ = 0;
};

// The first offset in [from, until) where the line that holds it must be read whole to tell
// whether it holds a pair once its dropped bytes are gone: a pair begins there, or a carriage
// return that does not end the line or a NUL (dropping either joins its neighbours), or a
// Ctrl-Z (which may end the file). `until` when there is none. A hit made of a byte past `until`
// only costs a line read for nothing.
size_t FindLineToRead(const char* text, size_t from, size_t until, const BytePairs& pairs);

// The ways FindLineToRead can scan, all with the same results; it takes the widest this
// processor has. Named for tests, which compare them.
enum class LineScan { ByteByByte, Sse2, Avx2 };
std::vector<LineScan> LineScansOfThisProcessor();
size_t FindLineToRead(LineScan scan, const char* text, size_t from, size_t until,
                      const BytePairs& pairs);
