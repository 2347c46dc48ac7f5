#pragma once

#include <span>
#include <vector>

#include "board/board_data.h"
#include "platform/ecs/entity.h"
#include "platform/scene/math.h"

namespace chainfall::platform {
class EntityManager;
}

namespace chainfall {

// One line a booster clears: its row, its column, the falling diagonal (x + k, y + k) or the
// rising diagonal (x - k, y + k).
enum class BlastLine { Row, Column, FallingDiagonal, RisingDiagonal };

// The cells booster lines cover, on a board of cell entities indexed x + y * width.
//
// The lists are walks, not sets: the diagonals start each half-walk at the booster's own cell, and
// the falling diagonal lists it once more up front, so a blast hits its own cell once per row or
// column and three times per falling, twice per rising diagonal. Every occurrence is a hit, which
// is how a booster under an overlay loses the overlay and is still destroyed by its own blast.
class BoosterBlast {
public:
    struct Board {
        const std::vector<platform::Entity>& Tiles;
        const platform::EntityManager& Entities;
        int Width = 0;
        int Height = 0;
    };

    // The lines of a kind, in firing order (none for Normal).
    static std::span<const BlastLine> LinesOf(BoosterType type);

    // Cells a firing booster at `at` hits along `line`: holes and cells beyond the board's cell
    // list are left out, except the falling diagonal's leading own cell.
    static void AppendBlastCells(BlastLine line, TilePosition at, const Board& board,
                                 std::vector<int>& cells);

    // Cells a booster of a chain will clear along `line`, used as a set (what a knife spares):
    // row, column and falling diagonal with their holes, the rising diagonal without.
    static void AppendChainCells(BlastLine line, TilePosition at, const Board& board,
                                 std::vector<int>& cells);

    // The direction a blast effect's up axis points along `line`, and the z-rotation that turns
    // an effect's up axis there.
    static platform::Vec3 EffectUp(BlastLine line);
    static float EffectRotation(BlastLine line);
};

}  // namespace chainfall
