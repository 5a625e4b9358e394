/*
 * Looks through the first block of a file for a NUL and leaves the rest unread.
 */
#include "core/import/text_file_check.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "core/base/orv_error.h"

namespace {

constexpr std::streamsize CheckedBytes = 64 * 1024;

} // namespace

void RequireTextFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return;
    std::vector<char> start(CheckedBytes);
    file.read(start.data(), CheckedBytes);
    // A shorter file fills only part of the zeroed buffer; searching past gcount would take that
    // padding for NULs and refuse it.
    const auto end = start.begin() + file.gcount();
    if (std::find(start.begin(), end, '\0') != end)
        throw OrvError(path + " is not a text file: it holds NUL bytes, so it was not read");
}
