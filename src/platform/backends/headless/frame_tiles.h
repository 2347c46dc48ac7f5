#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/renderer.h"

namespace chainfall::platform::raster {

// The frame cut into tiles, each with a fingerprint of everything drawn over it in order. A tile
// whose fingerprint matches the frame on screen shows the same pixels and is not drawn again, so
// a frame pays only for what moved.
class FrameTiles {
public:
    static constexpr int Size = 32;  // pixels each way

    // Starts a frame of this size that begins with a clear to `clear`.
    void Begin(int width, int height, uint32_t clear);
    // The next thing drawn, touching at most `box` (already inside the frame), with its fingerprint.
    void Add(uint32_t item, PixelRect box, uint64_t fingerprint);
    // Compares with the frame on screen, which this frame then becomes: the areas to draw again,
    // tile rows each cut into runs of changed tiles.
    const std::vector<PixelRect>& Changed();
    // The items added that touch tile row `row` (of Changed's rectangles: rect.Y / Size), in order.
    const std::vector<uint32_t>& ItemsInRow(int row) const { return rowItems[size_t(row)]; }
    // The picture on screen is not what the fingerprints say: every tile is drawn next time.
    void Forget() { shownValid = false; }

private:
    int width = 0, height = 0, columns = 0, rows = 0;
    std::vector<uint64_t> current, shown;
    std::vector<std::vector<uint32_t>> rowItems;
    std::vector<PixelRect> changed;
    bool shownValid = false;
};

// Order-sensitive fingerprint mixing (64-bit multiply-rotate).
inline uint64_t Mix(uint64_t hash, uint64_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    hash *= 0xFF51AFD7ED558CCDull;
    return hash ^ (hash >> 32);
}

}  // namespace chainfall::platform::raster
