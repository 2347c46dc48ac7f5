/*
 * Checks how destroyed floors, blockers and tiles and collected collectibles lower a level's
 * goals. The fixture puts four tracking systems into a headless runtime's world, and StartLevel
 * opens a session and records its goal announcements. A test creates event entities by hand, runs
 * a step or a single simulation pass, then reads the remaining amounts and the number of event
 * entities left. The order matters: StartLevel comes first because the amounts are read through
 * the session, and InitializeAll must run before the trackers consume events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/board_data.h"
#include "board/level_data.h"
#include "board/level_session.h"
#include "platform/runtime/runtime.h"
#include "systems/collect_blockers_goal_tracking_system.h"
#include "systems/collect_collectibles_goal_tracking_system.h"
#include "systems/collect_slots_goal_tracking_system.h"
#include "systems/collect_tiles_goal_tracking_system.h"
#include "widgets/goal_test_support.h"

namespace chainfall {
namespace {

using namespace chainfall::testing;
using platform::SystemPass;

class GoalTrackingTest : public ::testing::Test {
protected:
    // The systems are held as references to what AddSystem returns, so a test can initialize them
    // later. Adding them does not start them; until Initialize they leave events in the world.
    GoalTrackingTest()
        : world(runtime.GetWorld()),
          blockers(world.AddSystem<CollectBlockersGoalTrackingSystem>(SystemPass::Simulation,
                                                                      "CollectBlockersGoalTrackingSystem")),
          collectibles(world.AddSystem<CollectCollectiblesGoalTrackingSystem>(
              SystemPass::Simulation, "CollectCollectiblesGoalTrackingSystem")),
          slots(world.AddSystem<CollectSlotsGoalTrackingSystem>(SystemPass::Simulation,
                                                                "CollectSlotsGoalTrackingSystem")),
          tiles(world.AddSystem<CollectTilesGoalTrackingSystem>(SystemPass::Simulation,
                                                                "CollectTilesGoalTrackingSystem")) {}

    // The level start: a session whose goals are `goalList`; every count is announced.
    void StartLevel(const std::vector<LevelGoalData>& goalList) {
        LevelData record;
        record.Goals = goalList;
        session = &LevelSession::Start(world, record);
        // The goals are loaded before the listener subscribes, so the announcements recorded are
        // those made from here on.
        session->Goals.Initialize(goalList, std::vector<ColorTileType>{});
        session->OnGoalCounted.Subscribe([this](const GoalCount& count) { announced.push_back(count); });
    }
    // Kept apart from StartLevel so that a test can create events while the trackers are still
    // idle.
    void InitializeAll() {
        tiles.Initialize();
        slots.Initialize();
        blockers.Initialize();
        collectibles.Initialize();
    }
    // Needs StartLevel first, since the session pointer is null until then. An index past the last
    // goal throws from at() instead of reading stray memory.
    int Amount(size_t goal) const { return session->Goals.Entries().at(goal).Goal.Amount(); }
    template <class C>
    size_t Count() const {
        return world.Entities().Count<C>();
    }

    // Must stay declared before the world and the system references: members are initialized in
    // declaration order, and each of those is obtained from the one before.
    platform::Runtime runtime{std::make_unique<platform::HeadlessBackend>(), {}};
    platform::World& world;
    LevelSession* session = nullptr;
    std::vector<GoalCount> announced;
    CollectBlockersGoalTrackingSystem& blockers;
    CollectCollectiblesGoalTrackingSystem& collectibles;
    CollectSlotsGoalTrackingSystem& slots;
    CollectTilesGoalTrackingSystem& tiles;
};

TEST_F(GoalTrackingTest, TrackersWaitForTheLevelToInitializeThem) {
    StartLevel({TilesGoal(ColorTileType::Color1, 3)});
    world.Entities().CreateEntity(TileDestroyedEvent{ColorTileType::Color1, {}, VinesCageType::None});
    world.Entities().CreateEntity(SlotDestroyedEvent{SlotType::Ice, {}});
    world.Entities().CreateEntity(BlockerDestroyedEvent{BlockerType::Stone, {}});
    world.Entities().CreateEntity(CollectibleCollectedEvent{CollectibleType::Cake, {}});
    runtime.Step();
    // One event of each kind is still there after a full step, so events raised before the level
    // is ready are kept for later, not dropped.
    EXPECT_EQ(Count<TileDestroyedEvent>() + Count<SlotDestroyedEvent>() + Count<BlockerDestroyedEvent>() +
                  Count<CollectibleCollectedEvent>(),
              4u);
    EXPECT_EQ(Amount(0), 3);
    EXPECT_TRUE(announced.empty());

    InitializeAll();
    runtime.Step();
    // The waiting Color1 event is counted now, 3 - 1 = 2. The ice, stone and cake events match no
    // goal, which is why there is a single announcement, yet all four are consumed.
    EXPECT_EQ(Amount(0), 2);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].Goal, 0);
    EXPECT_EQ(announced[0].Remaining, 2);
    EXPECT_EQ(Count<TileDestroyedEvent>() + Count<SlotDestroyedEvent>() + Count<BlockerDestroyedEvent>() +
                  Count<CollectibleCollectedEvent>(),
              0u);
}

TEST_F(GoalTrackingTest, EveryKindIsCountedAndConsumed) {
    StartLevel({SlotsGoal(SlotType::Ice2, 5), BlockersGoal(BlockerType::Wood, 5),
                CollectiblesGoal(CollectibleType::Cupcake, 5)});
    InitializeAll();
    // Two events of each kind against goals of 5 leave 3 in each. Both events of a kind arrive in
    // one frame, so a tracker that handled one event per frame would leave 4.
    for (int i = 0; i < 2; ++i) {
        world.Entities().CreateEntity(SlotDestroyedEvent{SlotType::Ice2, {}});
        world.Entities().CreateEntity(BlockerDestroyedEvent{BlockerType::Wood, {}});
        world.Entities().CreateEntity(CollectibleCollectedEvent{CollectibleType::Cupcake, {}});
    }
    // A stone does not count towards the wood goal, but its event must be removed too, or it would
    // stay in the world for the next frame.
    world.Entities().CreateEntity(BlockerDestroyedEvent{BlockerType::Stone, {}});
    runtime.Step();
    EXPECT_EQ(Amount(0), 3);
    EXPECT_EQ(Amount(1), 3);
    EXPECT_EQ(Amount(2), 3);
    EXPECT_EQ(Count<BlockerDestroyedEvent>(), 0u);
}

TEST_F(GoalTrackingTest, TileGoalsIgnoreTilesThatOnlyLostTheirCover) {
    StartLevel({TilesGoal(ColorTileType::Color2, 10)});
    InitializeAll();
    // Five events of the goal's colour, of which only the two with cover None count: 10 - 2 = 8.
    // The vines, cage and jelly events are consumed without lowering the goal.
    for (VinesCageType cover : {VinesCageType::None, VinesCageType::Vines, VinesCageType::Cage,
                                VinesCageType::Jelly, VinesCageType::None})
        world.Entities().CreateEntity(TileDestroyedEvent{ColorTileType::Color2, {}, cover});
    runtime.Step();
    EXPECT_EQ(Amount(0), 8);
    EXPECT_EQ(Count<TileDestroyedEvent>(), 0u);
}

// The jelly check is seen through the offer it makes with no jelly left on the board; the
// listener takes the offer back so that every further check would offer again.
TEST_F(GoalTrackingTest, JellyIsCheckedOncePerFrameAfterEveryFloorWasCounted) {
    int checks = 0;
    int amountSeen = -1;
    StartLevel({SlotsGoal(SlotType::Jelly, 5)});
    session->OnDialogRequested.Subscribe([&] {
        ++checks;
        // The amount is read inside the callback, so it shows how far counting had come when the
        // check ran, not the state at the end of the frame.
        amountSeen = Amount(0);
        session->Goals.Rescue = JellyRescue::NotOffered;
    });
    InitializeAll();

    // An ice floor alone must not trigger the jelly check, even though a jelly goal is open.
    world.Entities().CreateEntity(SlotDestroyedEvent{SlotType::Ice, {}});
    runtime.Step();
    EXPECT_EQ(checks, 0);

    // The ice between the two jellies shows that the check waits for the whole batch: one check
    // that sees 5 - 2 = 3. A check after the first jelly would have seen 4.
    for (SlotType s : {SlotType::Jelly, SlotType::Ice, SlotType::Jelly})
        world.Entities().CreateEntity(SlotDestroyedEvent{s, {}});
    runtime.Step();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(amountSeen, 3);
    EXPECT_EQ(session->TakeDialogRequests(), std::vector<LevelDialog>{LevelDialog::BuyJelly});
}

TEST_F(GoalTrackingTest, EachCollectedCollectibleSettlesTheBoard) {
    StartLevel({CollectiblesGoal(CollectibleType::Cake, 5)});
    InitializeAll();
    // Its values 3, 7 and Vertical differ from those of the requests the tracker adds, so the loop
    // below can tell them apart.
    world.Entities().CreateEntity(
        ApplyGravityData{3, 7, MoveDirection::Vertical});  // the landing's own request
    world.Entities().CreateEntity(CollectibleCollectedEvent{CollectibleType::Cake, {}});
    // No goal asks for a donut, yet collecting it must still request gravity. Only the cake lowers
    // the amount, 5 - 1 = 4.
    world.Entities().CreateEntity(CollectibleCollectedEvent{CollectibleType::Donut, {}});

    // Only the trackers run here, so the requests stay for inspection.
    world.RunPass(SystemPass::Simulation);

    int added = 0;
    for (platform::Entity e : world.Entities().With<ApplyGravityData>()) {
        const auto& g = world.Entities().GetComponentData<ApplyGravityData>(e);
        // A match size and index of 0 with a Horizontal direction mark a request that belongs to
        // no match. Two such requests plus the landing's own make 3.
        if (g.MatchSize == 0 && g.MatchIndex == 0 && g.MatchDirection == MoveDirection::Horizontal) ++added;
    }
    EXPECT_EQ(added, 2);
    EXPECT_EQ(Count<ApplyGravityData>(), 3u);
    EXPECT_EQ(Amount(0), 4);
}

}  // namespace
}  // namespace chainfall
