#include "core/platform/heap_tuning.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void TuneHeapForLargeFiles() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
#endif
}
