#pragma once

namespace chainfall {

// A cell (x, y) is stored at x + y * width; row 0 is the top, tiles fall towards larger y.
constexpr int CellIndex(int x, int y, int width) {
    return x + y * width;
}
constexpr int CellColumn(int index, int width) {
    return index % width;
}
constexpr int CellRow(int index, int width) {
    return index / width;
}
constexpr bool InBoard(int x, int y, int width, int height) {
    return x >= 0 && y >= 0 && x < width && y < height;
}

}  // namespace chainfall
