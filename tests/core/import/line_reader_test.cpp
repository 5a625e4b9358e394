#include "core/import/log_line_reader.h"

#include "tests/support/import_test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace std::string_literals;

std::vector<std::string> ReadAllLines(const std::string& path, size_t* capacity = nullptr) {
    const LogFile file(path);
    LogLineReader reader(file.Handle());
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.NextLine(line))
        lines.emplace_back(line);
    if (capacity)
        *capacity = reader.BufferCapacity();
    return lines;
}

struct LineCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(LogLineReader, SplitsLinesAtLineFeedsAndDropsEveryCarriageReturnAndNul) {
    const std::vector<LineCase> cases = {
        {"empty file", "", {}},
        {"LF and CR LF", "a\nb\r\nc\n", {"a", "b", "c"}},
        {"last line without line end", "a\nb", {"a", "b"}},
        {"empty lines stay", "\n\r\n\n", {"", "", ""}},
        {"lone CR dropped", "a\rb\n\r\n", {"ab", ""}},
        {"Ctrl-Z at line start ends the file",
         "a\n\x1a"
         "b\nc\n",
         {"a"}},
        {"Ctrl-Z after a dropped CR ends the file", "a\n\r\x1a\nc\n", {"a"}},
        {"Ctrl-Z inside a line is text", "a\x1a\nb\n", {"a\x1a", "b"}},
        {"telnet's CR NUL dropped", "a\r\0b\r\0\r\n"s, {"ab"}},
        {"NUL inside a word dropped", "gl\0ow\n\0\n"s, {"glow", ""}},
        {"Ctrl-Z after a dropped NUL ends the file", "a\n\0\x1a\nc\n"s, {"a"}},
    };
    TemporaryFolder folder;
    for (const LineCase& c : cases)
        EXPECT_EQ(ReadAllLines(folder.Write("log.txt", c.bytes)), c.lines) << c.what;
}

// Line ends are found many bytes at a time: lines, carriage returns and NULs at every offset
// around those steps must come out as they would byte by byte.
TEST(LogLineReader, LineEndsCarriageReturnsAndNulsAtEveryOffset) {
    std::string bytes;
    std::vector<std::string> expected;
    for (size_t length = 0; length < 140; ++length) {
        for (size_t at : {std::string::npos, length, size_t{0}, length / 2, size_t{63}}) {
            for (const std::string& dropped : {"\r"s, "\0"s, "\r\0"s}) {
                std::string line(length, 'x');
                for (size_t i = 0; i < length; ++i)
                    line[i] = static_cast<char>('a' + (i + length) % 26);
                const std::string clean = line;
                if (at != std::string::npos && at <= length)
                    line.insert(at, dropped);
                bytes += line + "\n";
                expected.push_back(clean);
            }
        }
    }
    bytes += "last\r";
    expected.push_back("last");
    TemporaryFolder folder;
    EXPECT_EQ(ReadAllLines(folder.Write("log.txt", bytes)), expected);
}

TEST(LogLineReader, BufferIsBoundedByTheLongestLineNotByTheFile) {
    TemporaryFolder folder;
    std::string many;
    for (int i = 0; i < 200000; ++i)
        many += "You hit the orc.\r\n";
    size_t shortLinesCapacity = 0;
    EXPECT_EQ(ReadAllLines(folder.Write("short.txt", many), &shortLinesCapacity).size(), 200000u);
    EXPECT_LT(shortLinesCapacity, many.size() / 4);

    const std::string longLine(3'000'000, 'x');
    size_t longLineCapacity = 0;
    const auto lines =
        ReadAllLines(folder.Write("long.txt", "a\n" + longLine + "\nb"), &longLineCapacity);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], longLine);
    EXPECT_EQ(lines[2], "b");
    EXPECT_LE(longLineCapacity, 2 * longLine.size() + shortLinesCapacity);
}

// Lines without a pair are passed over many bytes at a time, across buffer fills; the lines
// handed out must be the ones NextLine gives that hold a pair, also when NextLine reads on after
// each of them as the import does inside a block.
TEST(LogLineReader, NextLineContainingGivesTheLinesThatHoldAPair) {
    std::mt19937 random(3);
    // NULs also split pairs that count once the NULs are dropped.
    const std::string alphabet = "AuObxx  xxxxxxxxxxxxxxxxxxxxxxxxx\r\n\n\n\0"s;
    for (int round = 0; round < 6; ++round) {
        std::string bytes(round < 3 ? 700'000 : 300, 'x');
        for (char& c : bytes)
            c = alphabet[random() % alphabet.size()];
        // Long stretches without any byte of interest, as most of a log is.
        for (size_t at = 0; at + 5000 < bytes.size(); at += 50'000)
            std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), 5000, 'x');
        // Ctrl-Z inside lines is text; after a line feed and dropped bytes it ends the file.
        for (size_t at = 1; at < bytes.size(); at += 997)
            if (bytes[at - 1] != '\n' && bytes[at - 1] != '\r' && bytes[at - 1] != '\0')
                bytes[at] = '\x1a';
        if (round % 2 == 1)
            bytes.insert(bytes.size() * 9 / 10, round == 1 ? "\n\x1a" : "\n\r\r\x1a");
        TemporaryFolder folder;
        const std::string path = folder.Write("log.txt", bytes);
        const std::vector<std::string> all = ReadAllLines(path);
        const BytePairs pairs{"Au", "Ob"};

        const LogFile file(path);
        LogLineReader reader(file.Handle());
        std::string_view line;
        size_t next = 0;
        for (;;) {
            while (next < all.size() && !pairs.AnyIn(all[next]))
                ++next;
            if (next == all.size()) {
                EXPECT_FALSE(reader.NextLineContaining(pairs, line)) << "round " << round;
                break;
            }
            ASSERT_TRUE(reader.NextLineContaining(pairs, line)) << "round " << round;
            ASSERT_EQ(line, all[next]) << "round " << round << ", line " << next;
            ++next;
            for (unsigned more = random() % 3; more > 0 && next < all.size(); --more, ++next) {
                ASSERT_TRUE(reader.NextLine(line));
                ASSERT_EQ(line, all[next]) << "round " << round << ", line " << next;
            }
        }
    }
}

// Every scan this processor has finds the same offsets, at every alignment and near the end of
// the data, where the byte after it is not data.
TEST(LineScan, EveryScanFindsTheSameOffsets) {
    std::mt19937 random(5);
    const std::string alphabet =
        "AuObxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n\x1a\0"s;
    const BytePairs pairs{"Au", "Ob"};
    std::string text(4096 + LineScanReach, 'x');
    for (char& c : text)
        c = alphabet[random() % alphabet.size()];
    for (size_t from = 0; from < 300; ++from) {
        for (size_t until : {from, from + 1, from + 37, size_t{4096}}) {
            const size_t expected =
                FindLineToRead(LineScan::ByteByByte, text.data(), from, until, pairs);
            for (LineScan scan : LineScansOfThisProcessor())
                ASSERT_EQ(FindLineToRead(scan, text.data(), from, until, pairs), expected)
                    << "scan " << static_cast<int>(scan) << " from " << from << " until " << until;
        }
    }
}

} // namespace
