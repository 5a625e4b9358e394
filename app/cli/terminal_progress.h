#pragma once

#include <iosfwd>
#include <string>

#include "core/import/import_progress.h"

// An import's progress on one line of a terminal, each report overwriting the one before:
// "12% 240 MB of 2.0 GB: FILE". The line is blanked again when the object goes.
class TerminalProgress {
public:
    explicit TerminalProgress(std::ostream& terminal) : terminal_(terminal) {}
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // The import's ImportProgressHandler; it never stops the import.
    bool Report(const ImportProgress& progress);

private:
    void Overwrite(const std::string& text);

    std::ostream& terminal_;
    std::string shown_;
};
