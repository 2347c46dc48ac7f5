#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pieces/tile.h"
#include "systems/gravity_scene.h"

namespace chainfall {
namespace {

using platform::Entity;
using testing::BoardRecord;
using testing::GravityScene;
using Rows = std::vector<std::string>;

// Column 0: a hole between two empty cells; column 1 under a stone, column 2 under wood: only the
// cells above a column's first blocker are open to the top.
const Rows kBoard = {"...", "#SW", "..."};

TEST(FillEmptySlotsSystem, FillsOnlyTheCellsAboveTheFirstBlockerOfEachColumn) {
    GravityScene scene(BoardRecord(kBoard));
    auto& refill = scene.System<FillEmptySlotsSystem>();

    EXPECT_TRUE(refill.CreateNewTilesInEmptySlots({}));
    EXPECT_EQ(scene.Map(), (Rows{"666", "#SW", "6.."}));
    EXPECT_FALSE(refill.CreateNewTilesInEmptySlots({}));  // nothing left it may fill
}

// New tiles of a column start as many rows above their cells as the column has new tiles, so
// they drop in as one stack; each rests (in data) on its own cell and is tagged to fall.
TEST(FillEmptySlotsSystem, NewTilesAreStackedAboveTheBoardAndTaggedToFall) {
    GravityScene scene(BoardRecord(kBoard));
    scene.System<FillEmptySlotsSystem>().CreateNewTilesInEmptySlots({});
    auto& entities = scene.Entities();
    const float row = scene.CellCentre(0, 0).y - scene.CellCentre(0, 1).y;

    struct NewTile {
        int x, y, stack;
    };
    for (const NewTile& t : {NewTile{0, 0, 2}, NewTile{0, 2, 2}, NewTile{1, 0, 1}, NewTile{2, 0, 1}}) {
        SCOPED_TRACE("cell " + std::to_string(t.x) + "," + std::to_string(t.y));
        const Entity e = scene.At(t.x, t.y);
        ASSERT_TRUE(entities.Exists(e));
        ASSERT_NE(scene.VisualAt(t.x, t.y), nullptr);
        EXPECT_EQ(EntityOf(*scene.VisualAt(t.x, t.y)), e);
        EXPECT_TRUE(entities.HasComponent<GravityTag>(e));
        const TilePosition pos = entities.GetComponentData<TilePosition>(e);
        EXPECT_EQ(pos.X, t.x);
        EXPECT_EQ(pos.Y, t.y);
        const platform::Vec3 centre = scene.CellCentre(t.x, t.y);
        const WorldPosition world = entities.GetComponentData<WorldPosition>(e);
        EXPECT_FLOAT_EQ(world.x, centre.x);
        EXPECT_FLOAT_EQ(world.y, centre.y);
        EXPECT_FLOAT_EQ(world.z, 0);
        const platform::Vec3 start = scene.VisualAt(t.x, t.y)->GetTransform().Position();
        EXPECT_FLOAT_EQ(start.x, centre.x);
        EXPECT_FLOAT_EQ(start.y, centre.y + float(t.stack) * row);
    }
}

TEST(FillEmptySlotsSystem, TheNewTileInTheChainsLastCellAsksForTheBooster) {
    GravityScene scene(BoardRecord(kBoard));
    scene.System<FillEmptySlotsSystem>().CreateNewTilesInEmptySlots(
        FillEmptySlotsData{scene.Index(0, 2), 5, MoveDirection::Vertical});

    auto& entities = scene.Entities();
    ASSERT_EQ(entities.Count<AddBoosterData>(), 1u);
    const AddBoosterData booster = entities.GetComponentData<AddBoosterData>(scene.At(0, 2));
    EXPECT_EQ(booster.MatchSize, 5);
    EXPECT_EQ(booster.MatchDirection, MoveDirection::Vertical);
}

// The refill asks for one more gravity step only when it created something; with several
// requests, the last one's values are used.
TEST(FillEmptySlotsSystem, ARefillThatCreatedTilesAsksForGravityAgain) {
    GravityScene scene(BoardRecord(kBoard));
    scene.System<GravitySystem>().Enabled = false;  // the refill on its own
    auto& entities = scene.Entities();
    entities.CreateEntity(FillEmptySlotsData{scene.Index(1, 0), 4, MoveDirection::Horizontal});
    entities.CreateEntity(FillEmptySlotsData{scene.Index(2, 0), 6, MoveDirection::DiagonalLeft});
    scene.rt.Step();

    EXPECT_EQ(entities.Count<FillEmptySlotsData>(), 0u);
    EXPECT_TRUE(entities.HasComponent<AddBoosterData>(scene.At(2, 0)));
    EXPECT_FALSE(entities.HasComponent<AddBoosterData>(scene.At(1, 0)));
    ASSERT_EQ(entities.Count<ApplyGravityData>(), 1u);

    for (Entity e : std::vector<Entity>(entities.With<ApplyGravityData>())) entities.DestroyEntity(e);
    entities.CreateEntity(FillEmptySlotsData{});
    scene.rt.Step();
    EXPECT_EQ(entities.Count<ApplyGravityData>(), 0u);
}

}  // namespace
}  // namespace chainfall
