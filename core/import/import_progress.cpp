/*
 * Turns byte counts into a percentage and short size texts for display; a total of 0 yields 100
 * percent and a text with the bytes read alone.
 */
#include "core/import/import_progress.h"

#include <array>
#include <cstdio>

int PercentRead(const ImportProgress& progress) {
    if (progress.totalBytes == 0 || progress.bytesRead >= progress.totalBytes)
        return 100;
    // The test above leaves only counts below the total, so this gives at most 99.
    return static_cast<int>(progress.bytesRead * 100 / progress.totalBytes);
}

std::string BytesReadText(const ImportProgress& progress) {
    if (progress.totalBytes == 0)
        return ByteSizeText(progress.bytesRead);
    return ByteSizeText(progress.bytesRead) + " of " + ByteSizeText(progress.totalBytes);
}

std::string ByteSizeText(uint64_t bytes) {
    constexpr std::array Units = {"B", "KB", "MB", "GB", "TB"};
    double size = static_cast<double>(bytes);
    size_t unit = 0;
    while (size >= 1024 && unit + 1 < Units.size()) {
        size /= 1024;
        ++unit;
    }
    std::array<char, 32> text{};
    // From 9.95 on, one decimal would round up to 10.0, so 9.96 MB prints as "10 MB".
    if (unit == 0 || size >= 9.95)
        std::snprintf(text.data(), text.size(), "%.0f %s", size, Units[unit]);
    else
        std::snprintf(text.data(), text.size(), "%.1f %s", size, Units[unit]);
    return text.data();
}
