#pragma once

#include <string>
#include <string_view>

// Whether standard error goes to a terminal (or console), where progress may be shown.
bool StandardErrorIsTerminal();

// Makes standard output pass bytes as they are: on Windows it would turn LF into CR LF.
void SetStandardOutputBinary();

// From now on a write to a standard stream whose reader has gone fails, and the program can
// save its work, instead of being ended by the system (SIGPIPE).
void KeepRunningWhenOutputCloses();

// Writes all of `bytes` to standard output, past any buffer of the C or C++ library; waits while
// the reader does not read. False, with the system's reason in `reason`, when a write fails.
bool WriteToStandardOutput(std::string_view bytes, std::string& reason);
