#pragma once

namespace chainfall::platform {

// Big blocks (painted pictures, atlas pages, frames) go straight back to the system when freed
// instead of staying in the allocator's pools, where the art painted at start (on several
// threads, each with its own pool) would otherwise keep the start's peak for good. Call once,
// early, before other threads start.
void ReturnLargeBlocksToSystem();

// Makes threads started from now on allocate from the heap the program already has, instead of a
// heap of their own each. A worker that paints large pictures and frees them would otherwise
// keep that memory in its own heap, where no other thread reuses it, and the peak grows with
// the number of workers. Allocations are few and large, so the shared heap's lock costs nothing.
void ShareOneHeapAcrossThreads();

}  // namespace chainfall::platform
