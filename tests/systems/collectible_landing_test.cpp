/*
 * Checks when a collectible counts as being at the bottom and what its landing sets off. The
 * position rule is tried alone on a bare column of entities; the other tests request gravity by
 * hand on a whole board and read back the events, the trace and the map. The turn state matters
 * too: during a booster explosion a landing adds no gravity request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ecs/entity_manager.h"
#include "platform/scene/game_object.h"
#include "systems/collectible_landing_system.h"
#include "systems/gravity_scene.h"

namespace chainfall {
namespace {

using platform::Entity;
using testing::BoardRecord;
using testing::GravityScene;
using testing::TraceLog;
using Rows = std::vector<std::string>;

TEST(Collectible, IsAtTheBottomOnTheLastRowOrWithOnlyHolesBelow) {
    struct Case {
        const char* name;
        std::string below;  // the column under the collectible, top to bottom: # hole, . empty, 1 tile
        bool bottom;
    };
    const Case cases[] = {
        {"last row", "", true},
        {"only holes below", "##", true},
        {"an empty cell below", "#.", false},
        {"a tile below", "1", false},
        {"a tile under a hole", "#1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::EntityManager entities;
        // The grid is one column wide, so the vector is the column from top to bottom and its size
        // is the height: "#1" gives three cells, with the collectible at index 0.
        std::vector<Entity> cells{entities.CreateEntity(CollectibleData{})};
        for (char cell : c.below) {
            if (cell == '#') cells.push_back(entities.CreateEntity(HoleSlotData{}));
            if (cell == '.') cells.push_back(Entity::Null());
            if (cell == '1') cells.push_back(entities.CreateEntity(TileData{}));
        }
        EXPECT_EQ(CollectibleLandingSystem::IsBottomPosition({0, 0}, 1, int(cells.size()), cells, entities),
                  c.bottom);
    }
}

TEST(Collectible, LandingOnTheBottomCollectsItAndTheBoardSettlesAgain) {
    const std::vector<Rows> boards = {{"C", "."}, {"C", ".", "#"}};
    for (const Rows& board : boards) {
        SCOPED_TRACE(board.size());
        TraceLog trace;
        GravityScene scene(BoardRecord(board));
        // Taken before the settle, since afterwards the cell holds another tile.
        platform::GameObject* cake = scene.VisualAt(0, 0);
        scene.Entities().CreateEntity(ApplyGravityData{});
        ASSERT_TRUE(scene.Settle());

        EXPECT_EQ(scene.Entities().Count<CollectibleCollectedEvent>(), 1u);
        EXPECT_EQ(trace.collectibles, std::vector<CollectibleType>{CollectibleType::Cake});
        EXPECT_EQ(trace.Sounds("Collectable"), 1);
        EXPECT_FALSE(cake->ActiveSelf());  // back in its pool
        // A new tile in the landing cell shows that a further settle ran after the collection.
        EXPECT_EQ(scene.Map()[1], "6");
    }
}

TEST(Collectible, ACollectibleWithGroundBelowStays) {
    GravityScene scene(BoardRecord({"C", ".", "S", "."}));
    scene.Entities().CreateEntity(ApplyGravityData{});
    ASSERT_TRUE(scene.Settle());
    // The stone stops the fall after one row and also shuts the cell below it off from the refill.
    EXPECT_EQ(scene.Map(), (Rows{"6", "C", "S", "."}));
    EXPECT_EQ(scene.Entities().Count<CollectibleCollectedEvent>(), 0u);
}

// The explosion asks for its own gravity step when it is done; the landing does not add one.
TEST(Collectible, DuringABoosterExplosionTheLandingAsksForNoGravity) {
    GravityScene scene(BoardRecord({"C", "."}));
    scene.Turn().IsBoosterExploding = true;
    scene.Entities().CreateEntity(ApplyGravityData{});
    scene.rt.RunSeconds(0.3f + 2.f / 60);  // landed, its settle not yet ended

    EXPECT_EQ(scene.Entities().Count<CollectibleCollectedEvent>(), 1u);
    // The landing cell stays empty because nothing has asked for a refill.
    EXPECT_TRUE(scene.At(0, 1).IsNull());
    EXPECT_EQ(scene.Entities().Count<ApplyGravityData>(), 0u);
    EXPECT_TRUE(scene.Turn().InputLocked);
}

}  // namespace
}  // namespace chainfall
