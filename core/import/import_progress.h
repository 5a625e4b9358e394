#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// How far an import has come over all the logs chosen.
struct ImportProgress {
    uint64_t bytesRead = 0;  // of all logs so far
    uint64_t totalBytes = 0; // the sizes of all logs when the import began; 0 for a stream
    std::string_view path;   // the log being read
};

// Called as an import reads on, once per fill of its read buffer, so seldom enough to show
// anything; returns false to stop the import there.
using ImportProgressHandler = std::function<bool(const ImportProgress& progress)>;

// 0 to 100; 100 for a total that is 0 or already passed.
int PercentRead(const ImportProgress& progress);

// "240 MB of 2.0 GB", or only "240 MB" when the total is not known.
std::string BytesReadText(const ImportProgress& progress);

// "0 B", "900 B", "12 KB", "9.5 MB", "2.0 GB": one decimal below ten of a unit, 1 KB being
// 1024 bytes.
std::string ByteSizeText(uint64_t bytes);
