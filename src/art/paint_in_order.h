#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/render/bitmap.h"

namespace chainfall {

// Paints pictures on several threads and hands them over one by one in their given order, so
// whatever is built from them (an atlas's packing) is the same as when painted one after another.
// Pictures painted but not yet handed over, and those being painted, hold at most `budget`
// pixels of `costs` between them (one picture alone always may): big canvases are not all
// painted at once, so the peak memory stays near that of painting in turn.
struct PaintJobs {
    std::vector<size_t> costs;  // pixels of each picture
    size_t budget = 0;
    std::function<platform::Bitmap(size_t)> paint;        // called on any thread, for each index once
    std::function<void(size_t, platform::Bitmap&&)> add;  // called on the calling thread, in order
};

// threads <= 1 paints on the calling thread alone.
void PaintInOrder(const PaintJobs& jobs, unsigned threads);

// Threads worth painting on here: the cores there are, at most 8.
unsigned PaintThreads();

}  // namespace chainfall
