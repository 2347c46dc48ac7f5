#pragma once

#include <cstdint>
#include <vector>

#include "board/level_data.h"

namespace chainfall {

// Deterministic on every platform: the standard distributions are not.
class GenRandom {
public:
    explicit GenRandom(uint64_t seed) : state(seed) {}
    uint32_t Next();
    int Below(int n) { return n <= 1 ? 0 : int(Next() % uint32_t(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    uint64_t state;
};

// The board a draft is laid out on, with the left-right mirror every pattern is drawn with.
struct GenBoard {
    int Width = 0;
    int Height = 0;
    std::vector<LevelTileData> Cells;
    std::vector<bool> KeepClear;  // columns collectibles fall down: nothing fixed goes there

    GenBoard(int width, int height);
    LevelTileData& At(int x, int y) { return Cells[size_t(x + y * Width)]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    // A plain random tile on plain floor: free for any pattern.
    bool IsPlain(int x, int y) const;
    // Sets the cell and its mirror image through `set`, when both are plain (and, for fixed
    // content, not in a kept-clear column); returns how many cells it set.
    template <class Set>
    int Mirrored(int x, int y, bool fixed, Set&& set);
    int CountSlots(SlotType kind) const;
    int CountBlockers(BlockerType kind) const;
};

template <class Set>
int GenBoard::Mirrored(int x, int y, bool fixed, Set&& set) {
    const int mx = Width - 1 - x;
    if (!Inside(x, y) || !IsPlain(x, y) || !IsPlain(mx, y)) return 0;
    if (fixed && (KeepClear[size_t(x)] || KeepClear[size_t(mx)])) return 0;
    set(At(x, y));
    if (mx == x) return 1;
    set(At(mx, y));
    return 2;
}

}  // namespace chainfall
