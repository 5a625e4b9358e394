#pragma once

// The operating system's requests to stop a program that runs in a terminal: SIGINT and
// SIGTERM, on Windows the console's break and close events.

// From now on a request to stop is caught instead of ending the program at once. A reader of
// the standard output that has gone (SIGPIPE) no longer ends it either: the write fails, and
// the program can save its work before it ends.
void CatchStopSignals();

// True once a request to stop has been caught.
bool StopSignalCaught();

// Waits `milliseconds`, or less when a request to stop comes meanwhile; true when one has
// been caught.
bool WaitForStopSignal(int milliseconds);
