#pragma once

#include <cstdint>

// Tunes the C library's heap for a program that reads whole item files: large blocks come from
// the heap too, so that the memory of a file's text, once split into lines, serves the sorting
// after it instead of new pages being mapped; the heap grows in large steps, so that threads
// filling theirs seldom wait for the process's memory map; and memory freed at its end stays
// with the process for what comes next. Where the C library has no such settings it does
// nothing.
void TuneHeapForLargeFiles();

// Grows the heap at once by about `bytes` (at most 1 GB) for data about to be read, and asks the
// system to back that stretch with huge pages where it gives them on request: filling it then
// costs one page fault for each 2 MB, not for each 4 KB. Pages not written are never used. Only
// after TuneHeapForLargeFiles, which keeps the stretch from going back to the system; where the
// C library or the system has no such means it does nothing.
void ReserveHeap(uint64_t bytes);

// Gives the heap's free pages back to the system, wherever in the heap they lie and in the heaps
// of all threads, so that the resident size comes back near what is still in use. Where the C
// library has no such means it does nothing.
void ReturnFreeHeap();

// For its life the heap is tuned as TuneHeapForLargeFiles tunes it and takes about `bytes` of
// data to come (ReserveHeap), for a program that lives on after the work it was made for;
// after, the heap keeps no more than 64 MB free at its end and takes blocks from 32 MB on from
// the system, as the C library's own settings come to once large blocks have come and gone, and
// what the work freed goes back to the system (ReturnFreeHeap).
class HeapReservation {
public:
    explicit HeapReservation(uint64_t bytes);
    ~HeapReservation();
    HeapReservation(const HeapReservation&) = delete;
    HeapReservation& operator=(const HeapReservation&) = delete;
};
