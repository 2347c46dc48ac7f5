/*
 * Checks which cells each booster kind hits, in what order and how often, and how the effect is
 * turned for each line. Layout builds a small world from text rows; its Blast and Chain go through
 * the lines that LinesOf gives for a kind and append the cells to one list, with AppendBlastCells
 * or AppendChainCells. The lists are mostly compared whole, so order and repeats count: a cell
 * crossed by two lines appears twice. The two walks differ in how they treat holes.
 */
#include "systems/booster_blast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "board/grid.h"
#include "platform/ecs/world.h"

namespace chainfall {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// A board of plain cell entities; '#' marks a hole.
struct Layout {
    // Tiles are stored row by row and the width comes from the first row, so there must be at
    // least one row and all must be equally long for an index to match its cell.
    explicit Layout(const std::vector<std::string>& rows)
        : width(int(rows.front().size())), height(int(rows.size())) {
        for (const std::string& row : rows)
            for (char c : row)
                tiles.push_back(c == '#' ? world.Entities().CreateEntity(HoleSlotData{})
                                         : world.Entities().CreateEntity(TilePosition{}));
    }
    BoosterBlast::Board Board() { return {tiles, world.Entities(), width, height}; }
    // At width 4, index 9 becomes column 1, row 2.
    Cells AsCells(const std::vector<int>& indices) const {
        Cells cells;
        for (int idx : indices) cells.emplace_back(CellColumn(idx, width), CellRow(idx, width));
        return cells;
    }
    Cells Blast(BoosterType type, TilePosition at) {
        std::vector<int> indices;
        for (BlastLine line : BoosterBlast::LinesOf(type))
            BoosterBlast::AppendBlastCells(line, at, Board(), indices);
        return AsCells(indices);
    }
    Cells Chain(BoosterType type, TilePosition at) {
        std::vector<int> indices;
        for (BlastLine line : BoosterBlast::LinesOf(type))
            BoosterBlast::AppendChainCells(line, at, Board(), indices);
        return AsCells(indices);
    }

    platform::World world;
    int width;
    int height;
    std::vector<platform::Entity> tiles;
};

const std::vector<std::string> kOpen4x4 = {"....", "....", "....", "...."};

TEST(BoosterBlast, EachKindWalksItsLinesInFiringOrder) {
    Layout board(kOpen4x4);
    const TilePosition at{1, 2};
    const Cells row = {{0, 2}, {1, 2}, {2, 2}, {3, 2}};
    const Cells column = {{1, 0}, {1, 1}, {1, 2}, {1, 3}};
    // Own cell up front, then towards the top left, then towards the bottom right.
    const Cells falling = {{1, 2}, {1, 2}, {0, 1}, {1, 2}, {2, 3}};
    // Towards the bottom left, then towards the top right.
    const Cells rising = {{1, 2}, {0, 3}, {1, 2}, {2, 1}, {3, 0}};
    // Star joins lists of 4, 4, 5 and 5 cells into 18 entries, though several of them are the same
    // cell.
    auto joined = [](std::initializer_list<Cells> parts) {
        Cells all;
        for (const Cells& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const std::vector<std::pair<BoosterType, Cells>> cases = {
        {BoosterType::Horizontal, row},
        {BoosterType::Vertical, column},
        {BoosterType::DiagonalLeft, falling},
        {BoosterType::DiagonalRight, rising},
        {BoosterType::Cross, joined({row, column})},
        {BoosterType::Star, joined({row, column, falling, rising})},
        {BoosterType::Normal, {}},
    };
    for (const auto& [type, cells] : cases) {
        SCOPED_TRACE(std::string(ToString(type)));
        EXPECT_EQ(board.Blast(type, at), cells);
    }
}

TEST(BoosterBlast, TheOwnCellIsHitOncePerRowOrColumnAndMoreOftenOnDiagonals) {
    // The falling diagonal adds the own cell up front and again at the start of each of its two
    // walks, which makes 3; the rising one has just its two walks. Star sums its lines: 1 + 1 + 3
    // + 2 = 7.
    Layout board({".....", ".....", ".....", ".....", "....."});
    const std::vector<std::pair<BoosterType, int>> cases = {
        {BoosterType::Horizontal, 1},    {BoosterType::Vertical, 1}, {BoosterType::DiagonalLeft, 3},
        {BoosterType::DiagonalRight, 2}, {BoosterType::Cross, 2},    {BoosterType::Star, 7},
    };
    for (const auto& [type, hits] : cases) {
        const Cells cells = board.Blast(type, {2, 2});
        EXPECT_EQ(std::count(cells.begin(), cells.end(), std::pair{2, 2}), hits) << ToString(type);
    }
}

// A blast passes over holes; the cells a chain's booster will clear keep them except on the
// rising diagonal, which only says which cells a knife leaves alone.
TEST(BoosterBlast, HolesAreLeftOutOfBlastsButNotOutOfAChainBoostersCells) {
    Layout board({"#...", ".#..", "..#.", "#..."});
    const TilePosition at{2, 1};
    // A hole is skipped without ending the walk: (1, 1) is a hole, yet (0, 1) on its far side is
    // still hit.
    EXPECT_EQ(board.Blast(BoosterType::Horizontal, at), (Cells{{0, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(board.Blast(BoosterType::Vertical, at), (Cells{{2, 0}, {2, 1}, {2, 3}}));
    EXPECT_EQ(board.Blast(BoosterType::DiagonalLeft, at), (Cells{{2, 1}, {2, 1}, {1, 0}, {2, 1}, {3, 2}}));
    EXPECT_EQ(board.Blast(BoosterType::DiagonalRight, at), (Cells{{2, 1}, {1, 2}, {2, 1}, {3, 0}}))
        << "the hole (0, 3) is left out";

    EXPECT_EQ(board.Chain(BoosterType::Horizontal, at), (Cells{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(board.Chain(BoosterType::Vertical, at), (Cells{{2, 0}, {2, 1}, {2, 2}, {2, 3}}));
    // The start (1, 1) is itself a hole here, as are (0, 0) and (2, 2), and all three stay in the
    // list.
    EXPECT_EQ(board.Chain(BoosterType::DiagonalLeft, {1, 1}),
              (Cells{{1, 1}, {1, 1}, {0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(board.Chain(BoosterType::DiagonalRight, {1, 2}), (Cells{{1, 2}, {1, 2}, {2, 1}, {3, 0}}))
        << "the hole (0, 3) is left out";
}

TEST(BoosterBlast, ACornerBoosterWalksOnlyWhatIsOnTheBoard) {
    Layout board(kOpen4x4);
    // In this corner the walk to the top left holds just the own cell. With the one up front and
    // the start of the other walk, (0, 0) comes three times before (1, 1).
    EXPECT_EQ(board.Blast(BoosterType::DiagonalLeft, {0, 0}),
              (Cells{{0, 0}, {0, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    // Both rising walks leave the board after their first cell, so two entries remain.
    EXPECT_EQ(board.Blast(BoosterType::DiagonalRight, {0, 0}), (Cells{{0, 0}, {0, 0}}));
    EXPECT_EQ(board.Blast(BoosterType::DiagonalRight, {3, 0}),
              (Cells{{3, 0}, {2, 1}, {1, 2}, {0, 3}, {3, 0}}));
}

TEST(BoosterBlast, AnEffectIsTurnedSoItsUpAxisRunsAlongItsLine) {
    for (BlastLine line :
         {BlastLine::Row, BlastLine::Column, BlastLine::FallingDiagonal, BlastLine::RisingDiagonal}) {
        const float radians = BoosterBlast::EffectRotation(line) * 3.14159265f / 180.f;
        const platform::Vec3 up = BoosterBlast::EffectUp(line);
        const float length = std::sqrt(up.x * up.x + up.y * up.y);
        // Turning the up axis (0, 1) by an angle gives (-sin, cos). For (-1, 1) the length is
        // 1.414, so both values are 0.707 and the angle is 45 degrees. EffectUp is not of unit
        // length on the diagonals, hence the division.
        EXPECT_NEAR(-std::sin(radians), up.x / length, 1e-5f);
        EXPECT_NEAR(std::cos(radians), up.y / length, 1e-5f);
    }
    EXPECT_EQ(BoosterBlast::EffectUp(BlastLine::FallingDiagonal), (platform::Vec3{-1, 1, 0}));
    EXPECT_EQ(BoosterBlast::EffectUp(BlastLine::RisingDiagonal), (platform::Vec3{1, 1, 0}));
}

}  // namespace
}  // namespace chainfall
