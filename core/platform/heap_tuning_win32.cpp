#include "core/platform/heap_tuning.h"

void TuneHeapForLargeFiles() {}
