#include "platform/runtime/memory_policy.h"

#include <cstdlib>  // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace chainfall::platform {

void ReturnLargeBlocksToSystem() {
#if defined(__GLIBC__)
    // glibc raises its threshold for giving a block a mapping of its own each time such a block is
    // freed, after which big pictures land in the pools and are never returned. A fixed threshold
    // keeps every block of 256 KiB or more in its own mapping.
    constexpr int OwnMappingFrom = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, OwnMappingFrom);
#endif
}

void ShareOneHeapAcrossThreads() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace chainfall::platform
