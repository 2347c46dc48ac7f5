/*
 * Maps a booster's kind to its lines and a line to the cell indexes it covers. Both Append
 * functions go through AppendLine and differ only in the `keep` test they pass. They add to the
 * caller's list without clearing it, so the lines of a Cross or Star can gather in one list; the
 * caller empties it beforehand.
 */
#include "systems/booster_blast.h"

#include <cmath>
#include <numbers>

#include "board/grid.h"
#include "platform/ecs/entity_manager.h"

namespace chainfall {
namespace {

// LinesOf returns spans over these arrays, so they need storage that outlasts the call.
constexpr BlastLine kRow[] = {BlastLine::Row};
constexpr BlastLine kColumn[] = {BlastLine::Column};
constexpr BlastLine kFalling[] = {BlastLine::FallingDiagonal};
constexpr BlastLine kRising[] = {BlastLine::RisingDiagonal};
constexpr BlastLine kCross[] = {BlastLine::Row, BlastLine::Column};
constexpr BlastLine kStar[] = {BlastLine::Row, BlastLine::Column, BlastLine::FallingDiagonal,
                               BlastLine::RisingDiagonal};

// An index outside the cell list is not a hole here, so a caller that must leave such cells out
// has to test InCellList as well.
bool IsHole(const BoosterBlast::Board& board, int idx) {
    return idx >= 0 && size_t(idx) < board.Tiles.size() &&
           board.Entities.HasComponent<HoleSlotData>(board.Tiles[size_t(idx)]);
}

bool InCellList(const BoosterBlast::Board& board, int idx) {
    return idx >= 0 && size_t(idx) < board.Tiles.size();
}

// From (x, y) included, step by step while on the board, keeping the cells `keep` accepts.
template <class Keep>
void Walk(int x, int y, int dx, int dy, const BoosterBlast::Board& board, Keep keep,
          std::vector<int>& cells) {
    // A start off the board yields nothing. The step must not be (0, 0), or the loop would never
    // leave the board.
    for (; InBoard(x, y, board.Width, board.Height); x += dx, y += dy) {
        const int idx = CellIndex(x, y, board.Width);
        if (keep(idx)) cells.push_back(idx);
    }
}

template <class Keep>
void AppendLine(BlastLine line, TilePosition at, const BoosterBlast::Board& board, Keep keep,
                std::vector<int>& cells) {
    switch (line) {
        case BlastLine::Row:
            // Starts at the board's edge, not at the booster, so the booster's own cell comes up
            // once.
            Walk(0, at.Y, 1, 0, board, keep, cells);
            break;
        case BlastLine::Column:
            Walk(at.X, 0, 0, 1, board, keep, cells);
            break;
        case BlastLine::FallingDiagonal:
            // This entry skips `keep`. From (1, 1) on a 3 x 3 board without holes the list is 4,
            // 4, 0, 4, 8.
            cells.push_back(CellIndex(at.X, at.Y, board.Width));
            Walk(at.X, at.Y, -1, -1, board, keep, cells);
            Walk(at.X, at.Y, 1, 1, board, keep, cells);
            break;
        case BlastLine::RisingDiagonal:
            // From (1, 1) on a 3 x 3 board without holes the list is 4, 6, 4, 2.
            Walk(at.X, at.Y, -1, 1, board, keep, cells);
            Walk(at.X, at.Y, 1, -1, board, keep, cells);
            break;
    }
}

}  // namespace

std::span<const BlastLine> BoosterBlast::LinesOf(BoosterType type) {
    switch (type) {
        case BoosterType::Horizontal:
            return kRow;
        case BoosterType::Vertical:
            return kColumn;
        case BoosterType::DiagonalLeft:
            return kFalling;
        case BoosterType::DiagonalRight:
            return kRising;
        case BoosterType::Cross:
            return kCross;
        case BoosterType::Star:
            return kStar;
        case BoosterType::Normal:
            break;
    }
    return {};
}

void BoosterBlast::AppendBlastCells(BlastLine line, TilePosition at, const Board& board,
                                    std::vector<int>& cells) {
    AppendLine(
        line, at, board, [&board](int idx) { return InCellList(board, idx) && !IsHole(board, idx); }, cells);
}

void BoosterBlast::AppendChainCells(BlastLine line, TilePosition at, const Board& board,
                                    std::vector<int>& cells) {
    // The other lines accept each cell they walk, holes included.
    const bool skipHoles = line == BlastLine::RisingDiagonal;
    AppendLine(
        line, at, board, [&board, skipHoles](int idx) { return !skipHoles || !IsHole(board, idx); }, cells);
}

platform::Vec3 BoosterBlast::EffectUp(BlastLine line) {
    switch (line) {
        case BlastLine::Row:
            return {1, 0, 0};
        case BlastLine::Column:
            return {0, 1, 0};
        case BlastLine::FallingDiagonal:
            return {-1, 1, 0};
        case BlastLine::RisingDiagonal:
            return {1, 1, 0};
    }
    return {0, 1, 0};
}

// A z-rotation of r degrees turns the up axis (0, 1) to (-sin r, cos r).
float BoosterBlast::EffectRotation(BlastLine line) {
    const platform::Vec3 up = EffectUp(line);
    // Only the direction of `up` counts, so the diagonals need no unit length: Row gives -90
    // degrees, the falling diagonal 45 and the rising one -45.
    return std::atan2(-up.x, up.y) * 180.f / std::numbers::pi_v<float>;
}

}  // namespace chainfall
