#pragma once

#include <optional>
#include <vector>

namespace chainfall::platform {

// Places rectangles on horizontal shelves of a fixed-size page. Good enough for sprites of a
// few similar heights, and it never moves what it has placed.
class ShelfPacker {
public:
    struct Spot {
        int X = 0, Y = 0;
    };

    ShelfPacker(int width, int height, int gap) : width(width), height(height), gap(gap) {}

    // Where a width x height rectangle goes, or nullopt when the page has no room left.
    std::optional<Spot> Insert(int rectWidth, int rectHeight);

private:
    struct Shelf {
        int Y = 0, Height = 0, UsedWidth = 0;
    };

    int width, height, gap;
    std::vector<Shelf> shelves;
};

}  // namespace chainfall::platform
