#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Writes realistic game logs: identify blocks of every kind the import reads (weapons, armour,
// lights, containers, potions, scrolls, pills, staves and wands with spells, auction
// announcements, prompts) among many lines of ordinary play (rooms, talk, combat).
class LogGenerator {
public:
    struct Shape {
        size_t bytes = 0;         // about this many bytes of log
        size_t blockEvery = 2000; // one identify block per this many bytes, on average
        int knownItems = 0;       // items 0 .. knownItems-1 are the ones of KnownRecords
        int newItems = 0;         // a pool of items not in the list, drawn from again and again
        double knownShare = 1.0 / 3.0;
    };
    struct Written {
        size_t bytes = 0;
        int blocks = 0;
        int knownBlocks = 0;
    };

    // About `bytes` of log with one identify block per 690 bytes of log, as in a big archive, a
    // third of them naming items 0 .. 19,999 and the rest items that hardly ever repeat.
    static Shape FirstImportShape(size_t bytes);

    explicit LogGenerator(uint32_t seed = 1) : random_(seed) {}

    // The item records of items 0 .. count-1, as an item file would hold them.
    std::vector<std::string> KnownRecords(int count);

    Written WriteLog(const std::string& path, const Shape& shape);

private:
    void PlayLines(std::string& out);
    void IdentifyBlock(std::string& out, int item);
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    std::mt19937 random_;
};
