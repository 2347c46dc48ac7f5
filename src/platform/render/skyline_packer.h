#pragma once

#include <optional>
#include <vector>

namespace chainfall::platform {

// Places rectangles on a fixed-size page, each as high up as it fits (then leftmost), resting
// on what was placed before: the space under a short rectangle beside a tall one is used
// later, which rows of one height would waste. It never moves what it has placed.
class SkylinePacker {
public:
    struct Spot {
        int X = 0, Y = 0;
    };

    // gap: empty pixels kept to the right of and below every rectangle.
    SkylinePacker(int width, int height, int gap);

    // Where a width x height rectangle goes, or nullopt when the page has no room left.
    std::optional<Spot> Insert(int rectWidth, int rectHeight);

private:
    // The first free row over a run of columns.
    struct Segment {
        int X = 0, Y = 0, Width = 0;
    };

    // The row a rectangle (with its gap) starting at segment `first` would rest on.
    int RestingRow(size_t first, int span) const;
    void Occupy(int x, int width, int y);

    int width, height, gap;
    std::vector<Segment> skyline;
};

}  // namespace chainfall::platform
