/*
 * Converts text with two calls each, one that measures the result and one that fills a string of
 * that size, and turns error codes into trimmed messages.
 */
#include "core/platform/windows_text.h"

#include <windows.h>

std::wstring WideFromAnsi(const std::string& text) {
    // The conversion call treats a length of 0 as an error, so empty text is answered here.
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    std::wstring wide(
        static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

bool AnsiFromWide(const std::wstring& text, std::string& ansi) {
    ansi.clear();
    if (text.empty())
        return true;
    const int size = static_cast<int>(text.size());
    BOOL lossy = FALSE;
    // The flag stops the system from substituting a similar-looking character unnoticed; a default
    // character goes in and lossy is set.
    ansi.resize(static_cast<size_t>(WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(),
                                                        size, nullptr, 0, nullptr, &lossy)));
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, ansi.data(),
                        static_cast<int>(ansi.size()), nullptr, &lossy);
    return !lossy;
}

std::string WindowsErrorText(unsigned long error) {
    char* buffer = nullptr;
    // The system allocates the buffer and stores its address through the cast pointer, so
    // LocalFree must release it.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = length > 0 ? std::string(buffer, length) : "";
    LocalFree(buffer);
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    // With no message for code 5, for example, the result is "Windows error 5".
    return text.empty() ? "Windows error " + std::to_string(error) : text;
}
