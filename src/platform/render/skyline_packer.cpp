/*
 * Free space is kept as a skyline: segments in order from left to right, together as wide as the
 * page. Insert tries the left edges of segments, asks RestingRow how far down the rectangle would
 * sit at each, and passes the best place to Occupy, which rebuilds the skyline with those columns
 * raised.
 */
#include "platform/render/skyline_packer.h"

#include <algorithm>

namespace chainfall::platform {

SkylinePacker::SkylinePacker(int width, int height, int gap)
    : width(width), height(height), gap(gap), skyline{{0, 0, width}} {}

int SkylinePacker::RestingRow(size_t first, int span) const {
    const int right = skyline[first].X + span;
    int row = 0;
    for (size_t i = first; i < skyline.size() && skyline[i].X < right; ++i) row = std::max(row, skyline[i].Y);
    return row;
}

std::optional<SkylinePacker::Spot> SkylinePacker::Insert(int rectWidth, int rectHeight) {
    if (rectWidth <= 0 || rectHeight <= 0 || rectWidth > width || rectHeight > height) return std::nullopt;
    std::optional<Spot> best;
    for (size_t i = 0; i < skyline.size() && skyline[i].X + rectWidth <= width; ++i) {
        // Its gap on the right must clear what is already there too.
        const int row = RestingRow(i, std::min(rectWidth + gap, width - skyline[i].X));
        // The gap is not counted here, so a rectangle may touch the bottom edge.
        if (row + rectHeight > height) continue;
        if (!best || row < best->Y) best = Spot{skyline[i].X, row};
    }
    if (best) Occupy(best->X, std::min(rectWidth + gap, width - best->X), best->Y + rectHeight + gap);
    return best;
}

// Raises the skyline over columns x .. x + span - 1 to `row`, merging runs of one height.
void SkylinePacker::Occupy(int x, int span, int row) {
    const int right = x + span;
    std::vector<Segment> raised;
    for (const Segment& segment : skyline) {
        const int end = segment.X + segment.Width;
        if (end <= x || segment.X >= right) {
            raised.push_back(segment);
            continue;
        }
        if (segment.X < x) raised.push_back({segment.X, segment.Y, x - segment.X});
        // Just one segment covers column x, so the raised run is pushed once however many segments
        // it spans. On an empty page 100 wide with gap 2, placing 30 x 20 gives {0, 22, 32} and
        // {32, 0, 68}.
        if (segment.X <= x) raised.push_back({x, row, span});
        if (end > right) raised.push_back({right, segment.Y, end - right});
    }
    skyline.clear();
    for (const Segment& segment : raised) {
        if (!skyline.empty() && skyline.back().Y == segment.Y)
            skyline.back().Width += segment.Width;
        else
            skyline.push_back(segment);
    }
}

}  // namespace chainfall::platform
