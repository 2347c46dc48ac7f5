/*
 * Checks how jelly is found and spread on a small fixture board whose cells cover the cases that
 * matter: plain, covered, blocked, hole and empty. Each test starts from a freshly built board,
 * calls the creation system directly and reads the result back from the tile components and the
 * visible tiles. Some tests rewrite a tile's component first to take away a source or a target.
 */
#include <gtest/gtest.h>

#include "pieces/tile.h"
#include "platform/scene/game_object.h"
#include "systems/level_creation_support.h"

namespace chainfall {
namespace {

// Fixture 6 (3 x 3):   C1      C2           Stone
//                      C3/IceJelly C1/Cage  Hole
//                      C2/Vines C3          Empty
class LevelCreationJelly : public ::testing::Test {
protected:
    void SetUp() override { scene.Start(6); }

    VinesCageType Overlay(int idx) {
        return scene.Entities().GetComponentData<TileData>(scene.Cell(idx)).VinesType;
    }
    bool Held(int idx) { return scene.Entities().HasComponent<BlockerData>(scene.Cell(idx)); }
    // Looks at the visible tile rather than the component, and has no null check, so idx must be a
    // cell that holds a tile.
    bool ShowsOverlay(int idx) {
        return scene.Cells().TileGos[size_t(idx)]->GetComponent<Tile>()->vines != nullptr;
    }

    testing::CreationScene scene;
};

// On a board 3 wide the neighbours of 4 are 4 - 3 = 1, 4 + 3 = 7, 3 and 5. The asked cell needn't
// hold a tile itself: 8 is empty and still reports 7.
TEST_F(LevelCreationJelly, PlainNeighboursAreUncoveredUnheldTilesInOrderUpDownLeftRight) {
    EXPECT_EQ(scene.system.GetNomalTileNeighbour(4), (std::vector<int>{1, 7}));  // 3 jelly, 5 hole
    EXPECT_EQ(scene.system.GetNomalTileNeighbour(3), (std::vector<int>{0}));     // 6 vines, 4 cage
    EXPECT_EQ(scene.system.GetNomalTileNeighbour(1), (std::vector<int>{0}));     // 4 cage, 2 stone
    EXPECT_EQ(scene.system.GetNomalTileNeighbour(8), (std::vector<int>{7}));     // 5 hole
    EXPECT_TRUE(scene.system.GetNomalTileNeighbour(-1).empty());
    EXPECT_TRUE(scene.system.GetNomalTileNeighbour(9).empty());
}

TEST_F(LevelCreationJelly, CheckJellyFollowsTheBoard) {
    scene.system.CheckJelly();
    EXPECT_TRUE(scene.Session().HasJelly);
    // Cell 3 holds the board's only jelly overlay, so clearing it must turn the flag off.
    scene.Entities().SetComponentData(scene.Cell(3), TileData{ColorTileType::Color3, VinesCageType::None});
    scene.system.CheckJelly();
    EXPECT_FALSE(scene.Session().HasJelly);
}

// The only plain neighbour of the jelly tile at 3 is the tile at 0.
TEST_F(LevelCreationJelly, JellySpreadsToAPlainNeighbourWithoutHoldingIt) {
    // With a single candidate the random choice has one possible result, which lets the test name
    // the cell.
    scene.system.SpawnRandomJelly();
    EXPECT_EQ(Overlay(0), VinesCageType::Jelly);
    EXPECT_TRUE(ShowsOverlay(0));
    EXPECT_FALSE(Held(0));
    EXPECT_EQ(scene.Entities().GetComponentData<TileData>(scene.Cell(0)).Type, ColorTileType::Color1);
}

TEST_F(LevelCreationJelly, NoJellyOrNoPlainNeighbourChangesNothing) {
    // Jelly with no plain neighbour: cover its one plain neighbour with vines.
    scene.Entities().SetComponentData(scene.Cell(0), TileData{ColorTileType::Color1, VinesCageType::Vines});
    scene.system.SpawnRandomJelly();
    for (int idx : {0, 1, 7}) EXPECT_NE(Overlay(idx), VinesCageType::Jelly) << idx;

    // Now the source is gone as well. Cells 1 and 7 are still plain, so only the lack of jelly
    // keeps them uncovered.
    scene.Entities().SetComponentData(scene.Cell(3), TileData{ColorTileType::Color3, VinesCageType::None});
    scene.system.SpawnRandomJelly();
    for (int idx : {0, 1, 3, 7}) EXPECT_NE(Overlay(idx), VinesCageType::Jelly) << idx;
}

TEST_F(LevelCreationJelly, JellyOnAnyTileLandsOnAPlainTile) {
    // Unlike the spread, this needs no jelly beside the target: 1 and 7 don't touch cell 3 on a
    // side, yet they qualify. The jelly already on 3 is left out of the count.
    scene.system.SpawnRandomJellyOnTile();
    int jellied = 0;
    for (int idx : {0, 1, 7}) {
        if (Overlay(idx) != VinesCageType::Jelly) continue;
        ++jellied;
        EXPECT_TRUE(ShowsOverlay(idx));
        EXPECT_FALSE(Held(idx));
    }
    EXPECT_EQ(jellied, 1);
}

}  // namespace
}  // namespace chainfall
