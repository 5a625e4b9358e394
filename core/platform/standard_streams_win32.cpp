/*
 * Sets up the standard streams; there is no SIGPIPE to ignore here.
 */
#include "core/platform/standard_streams.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>

bool StandardErrorIsTerminal() {
    return _isatty(_fileno(stderr)) != 0;
}

void SetStandardOutputBinary() {
    _setmode(_fileno(stdout), _O_BINARY);
}

void KeepRunningWhenOutputCloses() {}
