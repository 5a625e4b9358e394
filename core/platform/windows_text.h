#pragma once

#include <string>

// Conversions at the Win32 calls. The core's narrow paths are in the Windows ANSI code page,
// as the C runtime's narrow file functions and the program's arguments have them.

// The UTF-16 form of a text in the ANSI code page.
std::wstring WideFromAnsi(const std::string& text);

// Converts a UTF-16 text to the ANSI code page; false when a character has no form there.
bool AnsiFromWide(const std::wstring& text, std::string& ansi);

// The system's message for a Win32 error code, without the closing period and line break.
std::string WindowsErrorText(unsigned long error);
