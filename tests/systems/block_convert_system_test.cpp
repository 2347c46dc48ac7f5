#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pieces/tile.h"
#include "platform/scene/game_object.h"
#include "pools/tile_pools.h"
#include "systems/gravity_scene.h"
#include "systems/tile_utils.h"

namespace chainfall {
namespace {

using platform::Entity;
using testing::BoardRecord;
using testing::FixtureLevel;
using testing::GravityScene;
using Rows = std::vector<std::string>;

// Lays a floor that holds its tile in place under cell (x, y), as level creation does.
void PinningFloor(GravityScene& scene, int x, int y) {
    platform::GameObject* floor = scene.pools.GetSlot(SlotType::Ice_Cage);
    ASSERT_NE(floor, nullptr);
    const Entity e = EntityOf(*floor);
    ASSERT_TRUE(scene.Entities().HasComponent<BlockSlotData>(e));
    scene.Entities().SetComponentData(e, BlockSlotData{scene.Index(x, y)});
    scene.Board().Slots[size_t(scene.Index(x, y))] = floor;
}

// A tile comes to rest on the floor above a stone; once the stone breaks, it stays where it is.
TEST(BlockConvertSystem, WhatComesToRestOnAPinningFloorStaysThere) {
    GravityScene scene(BoardRecord({"1", ".", "S"}));
    PinningFloor(scene, 0, 1);
    const Entity tile = scene.At(0, 0);
    scene.Entities().CreateEntity(ApplyGravityData{});
    ASSERT_TRUE(scene.Settle());
    ASSERT_EQ(scene.At(0, 1), tile);
    ASSERT_TRUE(scene.Entities().HasComponent<BlockerData>(tile));
    EXPECT_EQ(scene.Entities().GetComponentData<BlockerData>(tile).Type, BlockerType::Block);

    BoardCells& board = scene.Board();
    TileUtils::DestroyBlocker(scene.Index(0, 2), board.TileEntities, board.TileGos, nullptr);
    scene.Entities().CreateEntity(ApplyGravityData{});
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.Map(), (Rows{"6", "1", "."}));
    EXPECT_EQ(scene.At(0, 1), tile);
}

// Turned into a Block, a wood blocker could never be broken again.
TEST(BlockConvertSystem, ABlockerOfItsOwnKindKeepsIt) {
    GravityScene scene(BoardRecord({"W", ".", "S"}));
    PinningFloor(scene, 0, 1);
    const Entity wood = scene.At(0, 0);
    scene.Entities().CreateEntity(ApplyGravityData{});
    ASSERT_TRUE(scene.Settle());
    ASSERT_EQ(scene.At(0, 1), wood);
    EXPECT_EQ(scene.Entities().GetComponentData<BlockerData>(wood).Type, BlockerType::Wood);
}

// The ice under a cage holds its tile after the cage is broken: the floor pins it again in the
// next frame, before gravity runs.
TEST(BlockConvertSystem, ATileFreedFromItsCageStaysHeldByTheIceUnderIt) {
    GravityScene scene(FixtureLevel("caged_on_ice.json"));
    const Entity caged = scene.At(0, 1);
    BoardCells& board = scene.Board();
    TileUtils::DestroyTile(scene.Index(0, 1), board.TileEntities, board.TileGos, board.Slots, nullptr, false);
    ASSERT_FALSE(scene.Entities().HasComponent<BlockerData>(caged));

    scene.Entities().CreateEntity(ApplyGravityData{});
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.Map(), (Rows{"2", "1", "."}));
    EXPECT_EQ(scene.At(0, 1), caged);
    EXPECT_TRUE(scene.Entities().HasComponent<BlockerData>(caged));
}

}  // namespace
}  // namespace chainfall
