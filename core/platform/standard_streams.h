#pragma once

// Whether standard error goes to a terminal (or console), where progress may be shown.
bool StandardErrorIsTerminal();

// Makes standard output pass bytes as they are: on Windows it would turn LF into CR LF.
void SetStandardOutputBinary();

// From now on a write to a standard stream whose reader has gone fails, and the program can
// save its work, instead of being ended by the system (SIGPIPE).
void KeepRunningWhenOutputCloses();
