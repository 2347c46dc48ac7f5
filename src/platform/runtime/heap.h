#pragma once

namespace chainfall::platform {

// Makes threads started from now on allocate from the heap the program already has, instead of a
// heap of their own each. A worker that paints large pictures and frees them would otherwise
// keep that memory in its own heap, where no other thread reuses it, and the peak grows with
// the number of workers. Allocations are few and large, so the shared heap's lock costs nothing.
void ShareOneHeapAcrossThreads();

}  // namespace chainfall::platform
