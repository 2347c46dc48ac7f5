#pragma once

#include <set>
#include <vector>

#include "platform/scene/math.h"

namespace chainfall::platform {
class BorderOutline;
}

namespace chainfall {

// Which corner of a cell.
enum class TilePointDirection { TopLeft = 0, TopRight = 1, BotLeft = 2, BotRight = 3 };

// Traces the outline of the board's playable shape clockwise from its top-left: down the left
// side, right along the bottom, up the right side, left along the top. Points are the corners'
// world positions x 10 (the outline object is scaled by 0.1). Each lattice corner is added at
// most once; corner (cx, cy) has the id cx + cy * (width + 1).
class BoardOutline {
public:
    // holes[i] is true for a cell that is not part of the board; positions are cell centres.
    BoardOutline(platform::BorderOutline& outline, int width, int height, std::vector<bool> holes,
                 const std::vector<platform::Vec3>& positions, float halfWidth, float halfHeight);

    // Clears the outline, runs the four passes and builds the mesh.
    void Trace();

    // Index of the added point, or -1 when that corner is already used.
    int AddPoint(std::set<int>& usedIds, int x, int y, TilePointDirection direction);
    void ProcessColumnLeft(std::set<int>& usedIds, int& lastColumn, int& lastRow);
    void ProcessRowBottom(std::set<int>& usedIds, int& lastColumn, int& lastRow);
    void ProcessColumnRight(std::set<int>& usedIds, int& lastColumn, int& lastRow);
    void ProcessRowTop(std::set<int>& usedIds);

private:
    bool IsHole(int x, int y) const { return holes[size_t(x + y * width)]; }

    platform::BorderOutline& outline;
    int width, height;
    std::vector<bool> holes;
    const std::vector<platform::Vec3>& positions;
    float halfWidth, halfHeight;
};

}  // namespace chainfall
