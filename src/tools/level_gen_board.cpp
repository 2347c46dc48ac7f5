/*
 * Supplies a level draft with repeatable random numbers and a grid of cells to lay patterns on,
 * plus checks and counts over that grid.
 */
#include "tools/level_gen_board.h"

#include <algorithm>

namespace chainfall {

uint32_t GenRandom::Next() {
    // SplitMix64.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 32);
}

GenBoard::GenBoard(int width, int height)
    : Width(width), Height(height), Cells(size_t(width * height)), KeepClear(size_t(width), false) {
    for (LevelTileData& cell : Cells) cell.TileType = TileType::Random;
}

bool GenBoard::IsPlain(int x, int y) const {
    // The bounds test comes first because the index below is valid only on the board.
    if (!Inside(x, y)) return false;
    const LevelTileData& cell = Cells[size_t(x + y * Width)];
    return cell.TileType == TileType::Random && cell.SlotType == SlotType::Normal;
}

int GenBoard::CountSlots(SlotType kind) const {
    return int(std::count_if(Cells.begin(), Cells.end(), [&](const LevelTileData& c) {
        // CutShape changes a cell's TileType alone, so a hole may still hold a slot type and must
        // not count.
        return c.TileType != TileType::Hole && c.SlotType == kind;
    }));
}

int GenBoard::CountBlockers(BlockerType kind) const {
    return int(std::count_if(Cells.begin(), Cells.end(), [&](const LevelTileData& c) {
        return c.TileType == TileType::Blocker && c.BlockerType == kind;
    }));
}

}  // namespace chainfall
