/*
 * Sets up the standard streams; output bytes need no translation mode here.
 */
#include "core/platform/standard_streams.h"

#include <csignal>

#include <unistd.h>

bool StandardErrorIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}

void SetStandardOutputBinary() {}

void KeepRunningWhenOutputCloses() {
    std::signal(SIGPIPE, SIG_IGN);
}
