/*
 * Feeds the logs one after another through a single LogImport, so that they share one item list,
 * one set of changed records and one update count. The total for progress is worked out
 * beforehand, and each log's observer adds its own bytes to those of the logs before it. A log
 * that stops or fails ends the loop, and the later ones stay unread.
 */
#include "core/import/import_logs.h"

#include "core/base/orv_error.h"

#include "core/import/changed_records.h"
#include "core/import/log_import.h"

#include <filesystem>
#include <system_error>

uint64_t TotalLogSize(std::span<const std::string> paths) {
    uint64_t total = 0;
    for (const std::string& path : paths) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            const uintmax_t size = std::filesystem::file_size(path, error);
            if (!error)
                total += size;
        }
    }
    return total;
}

int ImportLogs(std::span<const std::string> paths, ItemList& items, ChangedRecords& changed,
               const ImportProgressHandler& progress, const LogReading& reading) {
    LogImport import(items, changed);
    ImportProgress state{0, progress ? TotalLogSize(paths) : 0, {}};
    for (size_t i = 0; i < paths.size(); ++i) {
        state.path = paths[i];
        // When the logs before came to 100 bytes, a report of 30 from this one shows as 130.
        const uint64_t readBefore = state.bytesRead;
        LogLineReader::ReadObserver observer;
        if (progress)
            observer = [&](uint64_t bytesRead) {
                state.bytesRead = readBefore + bytesRead;
                return progress(state);
            };
        try {
            if (!import.ImportLog(paths[i], observer, reading))
                break;
        } catch (const OrvError& error) {
            // If the first of three logs fails, 3 - 0 - 1 = 2 are named as unread.
            const size_t unread = paths.size() - i - 1;
            if (unread == 0)
                throw;
            throw OrvError(std::string(error.what()) + "; " +
                           (unread == 1
                                ? "the log chosen after it was"
                                : "the " + std::to_string(unread) + " logs chosen after it were") +
                           " not read");
        }
    }
    return import.ImportUpdateCount();
}
