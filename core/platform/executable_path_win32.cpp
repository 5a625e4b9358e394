/*
 * Finds the program's folder through the Windows API, growing the buffer until the path fits, and
 * hands it back in the ANSI code page.
 */
#include "core/platform/executable_path.h"

#include "core/base/orv_error.h"
#include "core/platform/windows_text.h"

#include <windows.h>

std::string ExecutableFolder() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            throw OrvError("Cannot find the program's folder: " + WindowsErrorText(GetLastError()));
        // A cut path reports the full buffer size, so only a smaller length proves it whole.
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        buffer.resize(buffer.size() * 2); // the path was cut to the buffer
    }
    // The +1 keeps the separator: "C:\a\b.exe" gives "C:\a\".
    std::wstring folder = buffer.substr(0, buffer.find_last_of(L"\\/") + 1);
    std::string ansi;
    if (!AnsiFromWide(folder, ansi))
        throw OrvError("Cannot use the program's folder: its name has characters outside the "
                       "Windows ANSI code page");
    return ansi;
}
