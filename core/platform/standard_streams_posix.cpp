/*
 * Works on the descriptors directly; with SIGPIPE ignored, a reader that has gone shows up as a
 * failed write.
 */
#include "core/platform/standard_streams.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <unistd.h>

bool StandardErrorIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}

void SetStandardOutputBinary() {}

void KeepRunningWhenOutputCloses() {
    std::signal(SIGPIPE, SIG_IGN);
}

bool WriteToStandardOutput(std::string_view bytes, std::string& reason) {
    while (!bytes.empty()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        // A signal came before any byte was written: the same bytes are tried again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that returns 0 sets no errno, so EIO gives the reason.
            reason = std::strerror(written < 0 ? errno : EIO);
            return false;
        }
        // A write may take only part: when 4 of 10 bytes went, the other 6 follow.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}
