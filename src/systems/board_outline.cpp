#include "systems/board_outline.h"

#include "platform/scene/border_outline.h"

namespace chainfall {

BoardOutline::BoardOutline(platform::BorderOutline& outline, int width, int height, std::vector<bool> holes,
                           const std::vector<platform::Vec3>& positions, float halfWidth, float halfHeight)
    : outline(outline),
      width(width),
      height(height),
      holes(std::move(holes)),
      positions(positions),
      halfWidth(halfWidth),
      halfHeight(halfHeight) {}

void BoardOutline::Trace() {
    outline.Clear();
    if (width <= 0 || height <= 0 || holes.size() < size_t(width * height)) return;
    std::set<int> usedIds;
    int lastColumn = 0;
    int lastRow = 0;
    ProcessColumnLeft(usedIds, lastColumn, lastRow);
    ProcessRowBottom(usedIds, lastColumn, lastRow);
    ProcessColumnRight(usedIds, lastColumn, lastRow);
    ProcessRowTop(usedIds);
    outline.Build();
}

int BoardOutline::AddPoint(std::set<int>& usedIds, int x, int y, TilePointDirection direction) {
    const platform::Vec3 centre = positions[size_t(x + y * width)];
    const int stride = width + 1;
    int id = 0;
    platform::Vec2 corner;
    switch (direction) {
        case TilePointDirection::TopLeft:
            id = x + y * stride;
            corner = {centre.x - halfWidth, centre.y + halfHeight};
            break;
        case TilePointDirection::TopRight:
            id = x + y * stride + 1;
            corner = {centre.x + halfWidth, centre.y + halfHeight};
            break;
        case TilePointDirection::BotLeft:
            id = x + (y + 1) * stride;
            corner = {centre.x - halfWidth, centre.y - halfHeight};
            break;
        case TilePointDirection::BotRight:
            id = x + (y + 1) * stride + 1;
            corner = {centre.x + halfWidth, centre.y - halfHeight};
            break;
        default:
            return -1;
    }
    if (!usedIds.insert(id).second) return -1;
    return outline.AddPoint(corner * 10.f);
}

// Rows top to bottom, the leftmost cell of each. Steps of two or more cells get their inner
// corners; the points of a step are added in the direction of travel.
void BoardOutline::ProcessColumnLeft(std::set<int>& usedIds, int& lastColumn, int& lastRow) {
    bool found = false;
    for (int y = 0; y < height; ++y) {
        int x = 0;
        while (x < width - 1 && IsHole(x, y)) ++x;
        if (IsHole(x, y)) {
            // A row made only of holes: the outline starts over below it.
            outline.Clear();
            usedIds.clear();
            found = false;
            continue;
        }
        if (found) {
            const int L = lastColumn, R = lastRow;
            if (L - x > 1)
                for (int cx = L - 2; cx >= x; --cx) AddPoint(usedIds, cx, y, TilePointDirection::TopRight);
            if (x - L > 1)
                for (int cx = L; cx <= x - 2; ++cx) AddPoint(usedIds, cx, R, TilePointDirection::BotRight);
        }
        AddPoint(usedIds, x, y, TilePointDirection::TopLeft);
        AddPoint(usedIds, x, y, TilePointDirection::BotLeft);
        lastColumn = x;
        lastRow = y;
        found = true;
    }
}

// Columns left to right, the lowest cell of each; a column of holes ends the pass.
void BoardOutline::ProcessRowBottom(std::set<int>& usedIds, int& lastColumn, int& lastRow) {
    bool found = false;
    for (int x = 0; x < width; ++x) {
        int y = height - 1;
        while (y > 0 && IsHole(x, y)) --y;
        if (IsHole(x, y)) return;
        if (found) {
            const int L = lastColumn, R = lastRow;
            if (R - y > 1)
                for (int cy = R; cy >= y + 2; --cy) AddPoint(usedIds, L, cy, TilePointDirection::TopRight);
        }
        AddPoint(usedIds, x, y, TilePointDirection::BotLeft);
        AddPoint(usedIds, x, y, TilePointDirection::BotRight);
        lastColumn = x;
        lastRow = y;
        found = true;
    }
}

// Rows bottom to top, the rightmost cell of each; a row of holes ends the pass.
void BoardOutline::ProcessColumnRight(std::set<int>& usedIds, int& lastColumn, int& lastRow) {
    bool found = false;
    for (int y = height - 1; y >= 0; --y) {
        int x = width - 1;
        while (x > 0 && IsHole(x, y)) --x;
        if (IsHole(x, y)) return;
        if (found) {
            const int L = lastColumn, R = lastRow;
            if (L - x > 1)
                for (int cx = L; cx >= x + 2; --cx) AddPoint(usedIds, cx, R, TilePointDirection::TopLeft);
        }
        AddPoint(usedIds, x, y, TilePointDirection::BotRight);
        AddPoint(usedIds, x, y, TilePointDirection::TopRight);
        lastColumn = x;
        lastRow = y;
        found = true;
    }
}

// Columns right to left, the topmost cell of each. A column of holes takes back this pass's
// points: the outline then closes straight back to its start.
void BoardOutline::ProcessRowTop(std::set<int>& usedIds) {
    std::vector<int> added;
    for (int x = width - 1; x >= 0; --x) {
        int y = 0;
        while (y < height - 1 && IsHole(x, y)) ++y;
        if (IsHole(x, y)) {
            for (auto it = added.rbegin(); it != added.rend(); ++it) outline.RemovePoint(*it);
            return;
        }
        for (TilePointDirection d : {TilePointDirection::TopRight, TilePointDirection::TopLeft}) {
            const int index = AddPoint(usedIds, x, y, d);
            if (index >= 0) added.push_back(index);
        }
    }
}

}  // namespace chainfall
