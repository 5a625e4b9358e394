#include "app/cli/terminal_progress.h"

#include <ostream>

TerminalProgress::~TerminalProgress() {
    if (shown_.empty())
        return;
    Overwrite({});
    terminal_ << '\r' << std::flush;
}

// Written only when the text changes. Logs that are streams have no size to give a percentage.
bool TerminalProgress::Report(const ImportProgress& progress) {
    const std::string percent =
        progress.totalBytes > 0 ? std::to_string(PercentRead(progress)) + "% " : std::string();
    const std::string text = percent + BytesReadText(progress) + ": " + std::string(progress.path);
    if (text != shown_)
        Overwrite(text);
    return true;
}

// A shorter text is padded with spaces over the rest of the longer one.
void TerminalProgress::Overwrite(const std::string& text) {
    terminal_ << '\r' << text;
    if (text.size() < shown_.size())
        terminal_ << std::string(shown_.size() - text.size(), ' ');
    terminal_ << std::flush;
    shown_ = text;
}
