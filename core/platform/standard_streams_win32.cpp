/*
 * The C library's descriptors serve the terminal test and the binary mode, while
 * WriteToStandardOutput writes to the system's handle.
 */
#include "core/platform/standard_streams.h"

#include "core/platform/windows_text.h"

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

bool StandardErrorIsTerminal() {
    return _isatty(_fileno(stderr)) != 0;
}

void SetStandardOutputBinary() {
    _setmode(_fileno(stdout), _O_BINARY);
}

// Windows has no SIGPIPE: writing to a pipe whose reader has gone simply fails.
void KeepRunningWhenOutputCloses() {}

bool WriteToStandardOutput(std::string_view bytes, std::string& reason) {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    while (!bytes.empty()) {
        DWORD written = 0;
        // WriteFile counts in 32 bits, so longer text goes out in pieces of at most MAXDWORD
        // bytes.
        if (!WriteFile(output, bytes.data(),
                       static_cast<DWORD>(std::min<size_t>(bytes.size(), MAXDWORD)), &written,
                       nullptr)) {
            reason = WindowsErrorText(GetLastError());
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}
