/*
 * Only freed memory is handed back here: a HeapReservation does nothing until its end, which calls
 * ReturnFreeHeap.
 */
#include "core/platform/heap_tuning.h"

#include <malloc.h>

void TuneHeapForLargeFiles() {}

void ReserveHeap(uint64_t) {}

void ReturnFreeHeap() {
    _heapmin();
}

HeapReservation::HeapReservation(uint64_t) {}

HeapReservation::~HeapReservation() {
    ReturnFreeHeap();
}
