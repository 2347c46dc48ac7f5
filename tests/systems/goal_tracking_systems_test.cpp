#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/board_data.h"
#include "board/game_state.h"
#include "platform/runtime/runtime.h"
#include "systems/collect_blockers_goal_tracking_system.h"
#include "systems/collect_collectibles_goal_tracking_system.h"
#include "systems/collect_slots_goal_tracking_system.h"
#include "systems/collect_tiles_goal_tracking_system.h"
#include "widgets/goal_test_support.h"
#include "widgets/goals_widget.h"

namespace chainfall {
namespace {

using namespace chainfall::testing;
using platform::SystemPass;

class GoalTrackingTest : public ::testing::Test {
protected:
    GoalTrackingTest()
        : world(runtime.GetWorld()),
          goals(GoalsWidget::Build(runtime.CurrentScene().CreateObject("Goals"), nullptr)),
          blockers(world.AddSystem<CollectBlockersGoalTrackingSystem>(SystemPass::Simulation,
                                                                      "CollectBlockersGoalTrackingSystem")),
          collectibles(world.AddSystem<CollectCollectiblesGoalTrackingSystem>(
              SystemPass::Simulation, "CollectCollectiblesGoalTrackingSystem")),
          slots(world.AddSystem<CollectSlotsGoalTrackingSystem>(SystemPass::Simulation,
                                                                "CollectSlotsGoalTrackingSystem")),
          tiles(world.AddSystem<CollectTilesGoalTrackingSystem>(SystemPass::Simulation,
                                                                "CollectTilesGoalTrackingSystem")) {
        GameState::Reset();
    }

    void InitializeAll() {
        tiles.Initialize(&goals);
        slots.Initialize(&goals);
        blockers.Initialize(&goals);
        collectibles.Initialize(&goals);
    }
    int Amount(size_t goal) const { return goals.Widgets().at(goal)->Goal()->Amount(); }
    template <class C>
    size_t Count() const {
        return world.Entities().Count<C>();
    }

    platform::Runtime runtime{std::make_unique<platform::HeadlessBackend>(), {}};
    platform::World& world;
    GoalsWidget& goals;
    CollectBlockersGoalTrackingSystem& blockers;
    CollectCollectiblesGoalTrackingSystem& collectibles;
    CollectSlotsGoalTrackingSystem& slots;
    CollectTilesGoalTrackingSystem& tiles;
};

TEST_F(GoalTrackingTest, TrackersWaitForTheLevelToInitializeThem) {
    goals.Initialize({TilesGoal(ColorTileType::Color1, 3)}, std::vector<ColorTileType>{});
    world.Entities().CreateEntity(TileDestroyedEvent{ColorTileType::Color1, {}, VinesCageType::None});
    world.Entities().CreateEntity(SlotDestroyedEvent{SlotType::Ice, {}});
    world.Entities().CreateEntity(BlockerDestroyedEvent{BlockerType::Stone, {}});
    world.Entities().CreateEntity(CollectibleCollectedEvent{CollectibleType::Cake, {}});
    runtime.Step();
    EXPECT_EQ(Count<TileDestroyedEvent>() + Count<SlotDestroyedEvent>() + Count<BlockerDestroyedEvent>() +
                  Count<CollectibleCollectedEvent>(),
              4u);
    EXPECT_EQ(Amount(0), 3);

    InitializeAll();
    runtime.Step();
    EXPECT_EQ(Amount(0), 2);
    EXPECT_EQ(Count<TileDestroyedEvent>() + Count<SlotDestroyedEvent>() + Count<BlockerDestroyedEvent>() +
                  Count<CollectibleCollectedEvent>(),
              0u);
}

TEST_F(GoalTrackingTest, EveryKindIsCountedAndConsumed) {
    goals.Initialize({SlotsGoal(SlotType::Ice2, 5), BlockersGoal(BlockerType::Wood, 5),
                      CollectiblesGoal(CollectibleType::Cupcake, 5)},
                     std::vector<ColorTileType>{});
    InitializeAll();
    for (int i = 0; i < 2; ++i) {
        world.Entities().CreateEntity(SlotDestroyedEvent{SlotType::Ice2, {}});
        world.Entities().CreateEntity(BlockerDestroyedEvent{BlockerType::Wood, {}});
        world.Entities().CreateEntity(CollectibleCollectedEvent{CollectibleType::Cupcake, {}});
    }
    world.Entities().CreateEntity(BlockerDestroyedEvent{BlockerType::Stone, {}});
    runtime.Step();
    EXPECT_EQ(Amount(0), 3);
    EXPECT_EQ(Amount(1), 3);
    EXPECT_EQ(Amount(2), 3);
    EXPECT_EQ(Count<BlockerDestroyedEvent>(), 0u);
}

TEST_F(GoalTrackingTest, TileGoalsIgnoreTilesThatOnlyLostTheirCover) {
    goals.Initialize({TilesGoal(ColorTileType::Color2, 10)}, std::vector<ColorTileType>{});
    InitializeAll();
    for (VinesCageType cover : {VinesCageType::None, VinesCageType::Vines, VinesCageType::Cage,
                                VinesCageType::Jelly, VinesCageType::None})
        world.Entities().CreateEntity(TileDestroyedEvent{ColorTileType::Color2, {}, cover});
    runtime.Step();
    EXPECT_EQ(Amount(0), 8);
    EXPECT_EQ(Count<TileDestroyedEvent>(), 0u);
}

TEST_F(GoalTrackingTest, JellyIsCheckedOncePerFrameAfterEveryFloorWasCounted) {
    int checks = 0;
    int amountSeen = -1;
    JellyGoalRescue rescue;
    rescue.CheckJelly = [&] {
        ++checks;
        amountSeen = Amount(0);
    };
    goals.Initialize({SlotsGoal(SlotType::Jelly, 5)}, std::vector<ColorTileType>{}, rescue);
    InitializeAll();

    world.Entities().CreateEntity(SlotDestroyedEvent{SlotType::Ice, {}});
    runtime.Step();
    EXPECT_EQ(checks, 0);

    for (SlotType s : {SlotType::Jelly, SlotType::Ice, SlotType::Jelly})
        world.Entities().CreateEntity(SlotDestroyedEvent{s, {}});
    runtime.Step();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(amountSeen, 3);
}

TEST_F(GoalTrackingTest, EachCollectedCollectibleSettlesTheBoard) {
    goals.Initialize({CollectiblesGoal(CollectibleType::Cake, 5)}, std::vector<ColorTileType>{});
    InitializeAll();
    world.Entities().CreateEntity(
        ApplyGravityData{3, 7, MoveDirection::Vertical});  // the landing's own request
    world.Entities().CreateEntity(CollectibleCollectedEvent{CollectibleType::Cake, {}});
    world.Entities().CreateEntity(CollectibleCollectedEvent{CollectibleType::Donut, {}});

    // Only the trackers run here, so the requests stay for inspection.
    world.RunPass(SystemPass::Simulation);

    int added = 0;
    for (platform::Entity e : world.Entities().With<ApplyGravityData>()) {
        const auto& g = world.Entities().GetComponentData<ApplyGravityData>(e);
        if (g.MatchSize == 0 && g.MatchIndex == 0 && g.MatchDirection == MoveDirection::Horizontal) ++added;
    }
    EXPECT_EQ(added, 2);
    EXPECT_EQ(Count<ApplyGravityData>(), 3u);
    EXPECT_EQ(Amount(0), 4);
}

}  // namespace
}  // namespace chainfall
