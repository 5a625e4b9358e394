#include "core/platform/standard_streams.h"

#include <unistd.h>

bool StandardErrorIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}

void SetStandardOutputBinary() {}
