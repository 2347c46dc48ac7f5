/*
 * Hashes what is drawn over each tile of a frame and reports the runs of tiles whose hash differs
 * from the frame before. Begin comes first, Add follows in drawing order because the mixing
 * depends on order, and Changed ends the frame by swapping the two hash grids. The item lists
 * outlive Changed, so they can be read while redrawing, until the next Begin empties them.
 */
#include "platform/backends/headless/frame_tiles.h"

#include <algorithm>

namespace chainfall::platform::raster {

void FrameTiles::Begin(int frameWidth, int frameHeight, uint32_t clear) {
    if (frameWidth != width || frameHeight != height) {
        width = frameWidth;
        height = frameHeight;
        // Rounded up so a partial tile at the edge counts: 100 pixels give (100 + 31) / 32 = 4
        // columns.
        columns = (width + Size - 1) / Size;
        rows = (height + Size - 1) / Size;
        shown.assign(size_t(columns) * size_t(rows), 0);
        rowItems.resize(size_t(rows));
        shownValid = false;
    }
    current.assign(size_t(columns) * size_t(rows), Mix(0, clear));
    for (std::vector<uint32_t>& items : rowItems) items.clear();
}

void FrameTiles::Add(uint32_t item, PixelRect box, uint64_t fingerprint) {
    if (box.Width <= 0 || box.Height <= 0) return;
    // The last pixel covered picks the last tile: X 30 with Width 4 ends at pixel 33, so columns 0
    // to 1.
    const int left = box.X / Size, right = (box.X + box.Width - 1) / Size;
    const int top = box.Y / Size, bottom = (box.Y + box.Height - 1) / Size;
    for (int row = top; row <= bottom; ++row) {
        rowItems[size_t(row)].push_back(item);
        uint64_t* tile = current.data() + size_t(row) * size_t(columns);
        for (int column = left; column <= right; ++column) tile[column] = Mix(tile[column], fingerprint);
    }
}

const std::vector<PixelRect>& FrameTiles::Changed() {
    changed.clear();
    for (int row = 0; row < rows; ++row) {
        const size_t first = size_t(row) * size_t(columns);
        for (int column = 0; column < columns;) {
            const auto differs = [&](int c) {
                return !shownValid || current[first + size_t(c)] != shown[first + size_t(c)];
            };
            if (!differs(column)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < columns && differs(column)) ++column;
            const int x = start * Size, y = row * Size;
            changed.push_back({x, y, std::min(column * Size, width) - x, std::min(y + Size, height) - y});
        }
    }
    std::swap(current, shown);
    shownValid = true;
    return changed;
}

}  // namespace chainfall::platform::raster
