/*
 * Does nothing here: the heap keeps the system's own settings.
 */
#include "core/platform/heap_tuning.h"

void TuneHeapForLargeFiles() {}

void ReserveHeap(uint64_t) {}

HeapReservation::HeapReservation(uint64_t) {}

HeapReservation::~HeapReservation() = default;
