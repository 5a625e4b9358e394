#pragma once

// Tunes the C library's heap for a program that reads whole item files: large blocks come from
// the heap too, so that the memory of a file's text, once split into lines, serves the sorting
// after it instead of new pages being mapped; and the heap grows in large steps, so that threads
// filling theirs seldom wait for the process's memory map. Where the C library has no such
// settings it does nothing.
void TuneHeapForLargeFiles();
