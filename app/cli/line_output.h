#pragma once

#include <ostream>
#include <string>

// Writes each text of `lines` and a line feed to `out`, gathered into blocks of 64 KB: one write
// a block, not two for each line.
template <typename Lines> void PrintLines(const Lines& lines, std::ostream& out) {
    constexpr size_t OutputBlock = 1 << 16;
    std::string block;
    block.reserve(OutputBlock + 1024);
    for (const auto& line : lines) {
        block.append(line).push_back('\n');
        if (block.size() >= OutputBlock) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
}
