/*
 * Checks where a created level puts its cells, checkerboard, outline and arrows, and how
 * FrameBoard sizes the camera for a board and a screen. The scene tests start a level in a
 * CreationScene and then read back positions, pool children and outline points, so Start has to
 * run first. World y grows upwards while rows, lattice corners and screen pixels count downwards,
 * which is why y changes sign in the conversions. The later tests call FrameBoard directly and
 * redo its result in pixels, to compare it with the band between the bars.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/border_outline.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "pools/object_pool.h"
#include "systems/board_outline.h"
#include "systems/level_creation_support.h"

namespace chainfall {
namespace {

using Corner = std::pair<int, int>;  // lattice corner (cx, cy)

// The outline's points as lattice corners (cells are 1 x 1 without art).
std::vector<Corner> OutlineCorners(testing::CreationScene& scene) {
    const platform::Vec3 origin = scene.Cells().TilePositions[0];
    std::vector<Corner> corners;
    // Points are stored at ten times world units. On the 4 x 3 board cell 0 is centred at x =
    // -1.5, so the left edge is at -2 and a point with x = -10 gives cx = -1 + 2 = 1.
    for (platform::Vec2 p : scene.pools.BorderTerrain()->Points()) {
        const float cx = p.x / 10 - (origin.x - 0.5f);
        const float cy = (origin.y + 0.5f) - p.y / 10;
        // Rounding alone would hide a point that lies off the lattice, so its distance to the
        // nearest corner is checked first.
        EXPECT_NEAR(cx, std::round(cx), 1e-4);
        EXPECT_NEAR(cy, std::round(cy), 1e-4);
        corners.emplace_back(int(std::lround(cx)), int(std::lround(cy)));
    }
    return corners;
}

int ActiveInstances(platform::GameObject& poolObject) {
    int count = 0;
    for (const auto& child : poolObject.Children()) count += child->ActiveSelf() ? 1 : 0;
    return count;
}

// Keeps the order of the scene's roots, which the arrow test relies on to match arrows to columns.
// The pointers are borrowed and last only as long as the roots do.
std::vector<platform::GameObject*> Arrows(platform::Scene& scene) {
    std::vector<platform::GameObject*> arrows;
    for (const auto& root : scene.Roots())
        if (root->Name == "ArrowDown") arrows.push_back(root.get());
    return arrows;
}

void ExpectNear(platform::Vec3 a, platform::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.z, b.z, 1e-5);
}

// Fixture 2 (4 x 3):  H  C1 C2   C3
//                     H  C2 Cake C1
//                     H  C3 .    H
class FramingWithHoleColumn : public ::testing::Test {
protected:
    void SetUp() override { scene.Start(2); }
    testing::CreationScene scene;
};

TEST_F(FramingWithHoleColumn, CellsAreCentredOnTheMiddleOfTheBandAndVisualsFollow) {
    // One row apart and one column apart, the middle of the 4 x 3 board on the camera's axis
    // and on the band's centre line.
    const float centreY = FrameBoard(4, 3, {1, 1}, {1080, 1920}).CentreY;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            ExpectNear(scene.Cells().TilePositions[size_t(x + y * 4)],
                       {float(x) - 1.5f, 1.0f - float(y) + centreY, 0});
    // The part in brackets is the height of the band's middle above the bottom edge; taking it
    // from 1920 gives y measured from the top.
    const float bandMiddle =
        1920 - (BoardBand::PowerupBar + BoardBand::Gap +
                (1920 - BoardBand::TopBar - BoardBand::PowerupBar - 2 * BoardBand::Gap) / 2);
    // Cell 5 is (1, 1), in the middle one of three rows, and half a cell to its right is x = 0,
    // the board's centre.
    EXPECT_NEAR(scene.camera.WorldToScreen(scene.Cells().TilePositions[5] + platform::Vec3{0.5f, 0, 0}).y,
                bandMiddle, 0.01);
    // Cells (1, 0), (2, 1) and (1, 2): C1, Cake and C3 in the drawing. The game object and the
    // entity hold separate positions, and both must match the table.
    for (int idx : {1, 6, 9}) {
        platform::GameObject* go = scene.Cells().TileGos[size_t(idx)];
        ExpectNear(go->GetTransform().Position(), scene.Cells().TilePositions[size_t(idx)]);
        ExpectNear(scene.Entities().GetComponentData<WorldPosition>(scene.Cell(idx)).Value(),
                   scene.Cells().TilePositions[size_t(idx)]);
    }
}

TEST_F(FramingWithHoleColumn, BackgroundIsACheckerboardOverEveryNonHoleCell) {
    // Eight cells, the empty one included: dark where x + y is even.
    EXPECT_EQ(ActiveInstances(scene.pools.darkBackgroundTilePool->Object()), 4);
    EXPECT_EQ(ActiveInstances(scene.pools.lightBackgroundTilePool->Object()), 4);
    // Positions are compared as exact floats, so a square must sit at precisely its cell's
    // coordinates. Two squares on one cell would merge in the set.
    std::set<std::pair<float, float>> placed;
    for (auto* pool : {scene.pools.darkBackgroundTilePool, scene.pools.lightBackgroundTilePool})
        for (const auto& square : pool->Object().Children())
            if (square->ActiveSelf())
                placed.insert({square->GetTransform().Position().x, square->GetTransform().Position().y});
    const auto at = [&](int idx) {
        const auto p = scene.Cells().TilePositions[size_t(idx)];
        return std::pair{p.x, p.y};
    };
    EXPECT_TRUE(placed.count(at(10)));  // the empty cell
    EXPECT_FALSE(placed.count(at(0)));
    EXPECT_FALSE(placed.count(at(11)));
}

TEST_F(FramingWithHoleColumn, OutlineTracesTheSecondColumnAndTheNotch) {
    // Order matters: down the left side, along the bottom, round the notch at the hole (3, 2) and
    // up to (4, 0). The edge corners (2, 3), (2, 0) and (3, 0) are not in the expected list, so an
    // outline that adds them fails the comparison.
    const std::vector<Corner> expected = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {3, 3},
                                          {3, 2}, {4, 2}, {4, 1}, {4, 0}};
    EXPECT_EQ(OutlineCorners(scene), expected);
    EXPECT_FALSE(scene.pools.BorderTerrain()->Vertices().empty());
}

TEST_F(FramingWithHoleColumn, ArrowsSitUnderTheLowestCellOfEachColumnWithCells) {
    const auto arrows = Arrows(scene.rt.CurrentScene());
    // Column 0 is all holes and gets no arrow. The test stops here on a wrong count, because the
    // loop below indexes the three entries of lowest by arrow.
    ASSERT_EQ(arrows.size(), 3u);
    const int lowest[] = {1 + 2 * 4, 2 + 2 * 4, 3 + 1 * 4};  // column 3 ends above a hole
    for (size_t i = 0; i < arrows.size(); ++i) {
        const platform::Vec3 cell = scene.Cells().TilePositions[size_t(lowest[i])];
        // The arrow sits two thirds of a unit below the cell's centre, so about 0.17 below its
        // lower edge.
        ExpectNear(arrows[i]->GetTransform().Position(), {cell.x, cell.y - 1 / 1.5f, 0});
        EXPECT_EQ(arrows[i]->GetTransform().Rotation(), 0);
    }
}

TEST(Framing, NoCollectibleGoalNoArrows) {
    testing::CreationScene scene;
    scene.Start(3);
    EXPECT_TRUE(Arrows(scene.rt.CurrentScene()).empty());
}

// Every lattice corner on the boundary of a 9 x 9 board, each once, clockwise from the top left.
TEST(Framing, AFullBoardIsOutlinedByItsBoundaryCorners) {
    testing::CreationScene scene;
    scene.Start(3);
    std::vector<Corner> expected;
    // Ten corners down the left, nine along the bottom, nine up the right and eight back along the
    // top make 36, each turn being counted by the side that reaches it first.
    for (int cy = 0; cy <= 9; ++cy) expected.emplace_back(0, cy);
    for (int cx = 1; cx <= 9; ++cx) expected.emplace_back(cx, 9);
    for (int cy = 8; cy >= 0; --cy) expected.emplace_back(9, cy);
    for (int cx = 8; cx >= 1; --cx) expected.emplace_back(cx, 0);
    EXPECT_EQ(OutlineCorners(scene), expected);
}

TEST(Framing, ATopRowOfHolesIsLeftOutOfTheOutline) {
    testing::CreationScene scene;
    scene.Start(5);
    // Row 0 is holes, so the path starts at (0, 1) and comes back along cy = 1: ten corners round
    // a 3 x 2 area.
    const std::vector<Corner> expected = {{0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3},
                                          {3, 3}, {3, 2}, {3, 1}, {2, 1}, {1, 1}};
    EXPECT_EQ(OutlineCorners(scene), expected);
}

TEST(Framing, AddPointRefusesAUsedCorner) {
    platform::Scene scene("outline");
    auto& outline = scene.CreateObject("BorderTerrain").AddComponent<platform::BorderOutline>();
    // Two cells side by side share the corner (0.5, 0.5): top right of the first, top left of the
    // second.
    const std::vector<platform::Vec3> centres = {{0, 0, 0}, {1, 0, 0}};
    BoardOutline builder(outline, 2, 1, {false, false}, centres, 0.5f, 0.5f);
    std::set<int> used;
    // AddPoint returns the new point's index, or -1 when the corner is already in used. A refused
    // corner takes no index, so the next new one gets 1.
    EXPECT_EQ(builder.AddPoint(used, 0, 0, TilePointDirection::TopRight), 0);
    EXPECT_EQ(builder.AddPoint(used, 1, 0, TilePointDirection::TopLeft), -1);  // the same corner
    EXPECT_EQ(builder.AddPoint(used, 1, 0, TilePointDirection::BotRight), 1);
    // Half a cell right of and below (1, 0) is (1.5, -0.5), stored times ten.
    EXPECT_EQ(outline.Points()[1], (platform::Vec2{15, -5}));
}

// The board's rectangle on screen, in pixels (y down), framed by FrameBoard.
struct ScreenBox {
    float left, top, right, bottom;
};

ScreenBox BoardOnScreen(int width, int height, platform::Vec2 cell, platform::Vec2 screen) {
    const BoardFrame frame = FrameBoard(width, height, cell, screen);
    // Orthographic size is half the visible height, so a size of 5 on 1920 pixels makes 192 pixels
    // per unit.
    const float ppu = screen.y / (2 * frame.CameraSize);
    const float halfWidth = float(width) * cell.x / 2 * ppu, halfHeight = float(height) * cell.y / 2 * ppu;
    const float centreY = screen.y / 2 - frame.CentreY * ppu;
    return {screen.x / 2 - halfWidth, centreY - halfHeight, screen.x / 2 + halfWidth, centreY + halfHeight};
}

// The band between the bars, in pixels, on a screen whose canvas just fits the reference.
ScreenBox BandOnScreen(platform::Vec2 screen) {
    // The tighter axis decides: 1600 x 1200 gives min(1.48, 0.625) = 0.625, and the bars shrink
    // with it.
    const float scale = std::min(screen.x / 1080, screen.y / 1920);
    return {BoardBand::Side * scale, (BoardBand::TopBar + BoardBand::Gap) * scale,
            screen.x - BoardBand::Side * scale, screen.y - (BoardBand::PowerupBar + BoardBand::Gap) * scale};
}

// Every board, on phones, tall phones and wide windows: inside the band between the bars,
// centred in it, and as large as fits (one pair of sides touches the band) unless its cells
// have reached the cap. The largest accepted board keeps legible cells everywhere.
TEST(Framing, EveryBoardFillsTheBandBetweenTheBarsOnEveryScreen) {
    const platform::Vec2 screens[] = {{1080, 1920}, {1080, 2340}, {720, 1280}, {1440, 3200},
                                      {1600, 1200}, {1920, 1080}, {2048, 2732}};
    const std::pair<int, int> boards[] = {{4, 3},  {6, 7},   {9, 9},
                                          {9, 10}, {5, 8},   {1, 15},
                                          {15, 1}, {15, 15}, {LevelData::MaxSide, LevelData::MaxSide}};
    // The second size shows that the board's place on screen does not depend on how big a cell is
    // in world units.
    const platform::Vec2 cells[] = {{1, 1}, {2.25f, 2.25f}};
    for (platform::Vec2 screen : screens)
        for (auto [w, h] : boards)
            for (platform::Vec2 cell : cells) {
                // There are 7 x 9 x 2 = 126 combinations; the trace names the failing one.
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " on " +
                             std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + ", cell " +
                             std::to_string(cell.x));
                const ScreenBox board = BoardOnScreen(w, h, cell, screen), band = BandOnScreen(screen);
                const float scale = std::min(screen.x / 1080, screen.y / 1920);
                EXPECT_GE(board.left, band.left - 0.5f);
                EXPECT_LE(board.right, band.right + 0.5f);
                EXPECT_GE(board.top, band.top - 0.5f);
                EXPECT_LE(board.bottom, band.bottom + 0.5f);
                EXPECT_NEAR(board.top - band.top, band.bottom - board.bottom, 0.5f);
                EXPECT_NEAR((board.left + board.right) / 2, screen.x / 2, 0.5f);
                // Dividing by scale turns pixels back into canvas units, the unit of CellUnits and
                // of the cell limits.
                const float cellUnits = (board.right - board.left) / float(w) / scale;
                EXPECT_NEAR(FrameBoard(w, h, cell, screen).CellUnits, cellUnits, 0.01f);
                const bool fillsWidth = board.right - board.left > band.right - band.left - 1;
                const bool fillsHeight = board.bottom - board.top > band.bottom - band.top - 1;
                EXPECT_TRUE(fillsWidth || fillsHeight || std::abs(cellUnits - BoardBand::MaxCell) < 0.01f);
                EXPECT_LE(cellUnits, BoardBand::MaxCell + 0.01f);
                EXPECT_GE(cellUnits, BoardBand::MinCell);
            }
}

TEST(Framing, TheCameraIsSetFromTheFrameOfTheBoardAndTheScreen) {
    const std::pair<int, platform::Vec2> cases[] = {
        {3, {1080, 1920}}, {4, {1080, 1920}}, {3, {1080, 2340}}, {2, {1600, 1200}}};
    for (const auto& [level, screen] : cases) {
        testing::CreationScene scene(screen);
        scene.Start(level);
        const BoardCells& cells = scene.Cells();
        EXPECT_NEAR(scene.camera.OrthographicSize,
                    FrameBoard(cells.Width, cells.Height, {1, 1}, screen).CameraSize, 1e-4)
            << "level " << level;
    }
    // Without a screen the reference one is used; an empty board leaves the camera as it is.
    EXPECT_NEAR(FrameBoard(9, 9, {1, 1}, {0, 0}).CameraSize,
                FrameBoard(9, 9, {1, 1}, {1080, 1920}).CameraSize, 1e-6);
    EXPECT_EQ(FrameBoard(0, 0, {1, 1}, {1080, 1920}).CameraSize, 5);
}

}  // namespace
}  // namespace chainfall
