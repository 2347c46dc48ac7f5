/*
 * Drives booster firings on small drawn boards and checks the timing, order and damage of each
 * blast. Most tests arm a tile with Arm, create the request with RequestFiring and step the
 * runtime, either for a fixed time to look inside one firing or through RecordFirings until the
 * board is quiet. The state they read is the turn's flags, its waiting line PendingBoosterTiles
 * and the trace, whose counts tell how many firings and falls have happened. The chain tests use
 * neither helper for the start: a swipe arms the first booster and queues the rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "systems/booster_resolution_system.h"
#include "systems/booster_scene.h"

namespace chainfall {
namespace {

using platform::Entity;
using testing::BoosterScene;
using testing::Cells;
using testing::NoNewBoosters;

// MakeBooster alone leaves a booster that a blast can meet but that is not armed; the added
// PendingBoosterData is what lets a firing request pick it.
Entity Arm(BoosterScene& scene, int x, int y, BoosterType type) {
    const Entity booster = scene.MakeBooster(x, y, type);
    scene.Entities().AddComponentData(booster, PendingBoosterData{});
    return booster;
}

void RequestFiring(BoosterScene& scene) {
    scene.Entities().CreateEntity(ResolveBoostersData{});
}

// Every firing until the board is quiet, told apart by the first cell of its blast. Also checks
// that a firing never starts while the previous blast's boosting period is still on, and counts
// the falls seen before each firing.
struct Firing {
    // Column, then row. A vertical blast in column 3 reads {3, 0} wherever its booster stood,
    // since its cells start at the top.
    std::pair<int, int> firstCell;
    // A running total of the trace, not the falls since the previous firing, so a test proves a
    // fall in between by comparing two neighbours with less-than.
    int fallsBefore = 0;
};
std::vector<Firing> RecordFirings(BoosterScene& scene, float seconds = 20) {
    std::vector<Firing> firings;
    // Starting from the current count leaves out firings made before the call, such as the first
    // blast in the hand-over tests.
    int fired = scene.trace.Count("Booster");
    bool wasBoosting = scene.Turn().IsBoosting;
    // Steps are 1/60 s, so the default of 20 seconds allows 1200 of them before the quiet check
    // after the loop fails.
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
        scene.rt.Step();
        const int now = scene.trace.Count("Booster");
        if (now > fired) {
            EXPECT_EQ(now, fired + 1) << "two boosters fired in one frame";
            EXPECT_FALSE(wasBoosting) << "a booster fired while the last blast's gravity was still due";
            // Read in the very frame of the firing, before a later blast can replace the cells.
            // The index counts along the rows: on a board 5 wide, 3 is column 3 of row 0.
            const int first = scene.Resolution().BlastCells().front();
            const int width = scene.Board().Width;
            firings.push_back(
                {{CellColumn(first, width), CellRow(first, width)}, scene.trace.Count("TileFalling")});
            fired = now;
        }
        // Updated after the checks, so the next round compares with the state before its own step.
        // A firing turns IsBoosting on itself, so the value after the step would tell nothing.
        wasBoosting = scene.Turn().IsBoosting;
        if (scene.Quiet()) break;
    }
    // The loop also ends when the time runs out; this tells the two endings apart.
    EXPECT_TRUE(scene.Quiet()) << "the board never came to rest";
    return firings;
}

TEST(BoosterFiring, EffectsShowAtOnceCellsAreHitLaterAndGravityFollowsHalfASecondAfterTheFiring) {
    BoosterScene scene({"12345", "23451", "34512"});
    const Entity booster = Arm(scene, 2, 1, BoosterType::Horizontal);
    const platform::Vec3 at = scene.VisualAt(2, 1)->GetTransform().Position();
    RequestFiring(scene);
    scene.rt.Step();

    EXPECT_EQ(scene.trace.Count("Booster"), 1);
    EXPECT_TRUE(scene.Turn().IsBoosting);
    // The request is used up in the frame of the firing, so it cannot fire a second booster later.
    EXPECT_EQ(scene.Count<ResolveBoostersData>(), 0u);
    ASSERT_EQ(scene.ActiveBlastEffects(), 1);
    // The pool also keeps its idle effects as children, hence the filter. The assertion of exactly
    // one active effect makes sure the checks inside really run.
    for (const auto& effect : scene.particles.BoosterEffectPool()->Object().Children())
        if (effect->ActiveSelf()) {
            EXPECT_EQ(effect->GetTransform().Position(), at);
            EXPECT_FLOAT_EQ(effect->GetTransform().LocalRotation, -90.f) << "up axis along the row";
        }
    EXPECT_TRUE(scene.trace.tiles.empty()) << "the hit waits for the effect";

    // The two waits bracket the hit instead of pinning its frame: nothing is destroyed up to about
    // 0.15 s after the firing, and the whole row is gone by about 0.25 s.
    scene.RunSeconds(0.15f);
    EXPECT_TRUE(scene.trace.tiles.empty());
    scene.RunSeconds(0.1f);
    EXPECT_EQ(scene.trace.tiles.size(), 5u) << "the whole row, the booster with it";
    EXPECT_FALSE(scene.Entities().Exists(booster));
    // One TileMatch for five destroyed tiles: it belongs to the blast, not to each tile.
    EXPECT_EQ(scene.trace.Count("TileMatch"), 1);
    EXPECT_EQ(scene.ActiveBlastEffects(), 0) << "effects go back after the hit";
    EXPECT_EQ(scene.Count<ApplyGravityData>(), 0u);

    // 0.25 s have passed since the firing; the gravity request comes at 0.5 s.
    int frames = 15;
    // The loop stops at the first frame that holds a request, so frames is then the age of the
    // firing. Without a request it stops at 60, and the check below fails with 1.0 s.
    while (scene.Count<ApplyGravityData>() == 0 && frames < 60) {
        scene.rt.Step();
        ++frames;
    }
    // The tolerance is one and a half frames, so 29, 30 or 31 frames pass while 28 or 32 do not.
    EXPECT_NEAR(frames / 60.f, 0.5f, 1.5f / 60.f);
    EXPECT_FALSE(scene.Turn().IsBoosting);
    const auto request = scene.Entities().GetComponentData<ApplyGravityData>(
        scene.Entities().With<ApplyGravityData>().front());
    // A blast is not a chain, so its request carries a match size of 0.
    EXPECT_EQ(request.MatchSize, 0);
    EXPECT_EQ(request.MatchIndex, 0);
    EXPECT_EQ(request.MatchDirection, MoveDirection::Horizontal);
    ASSERT_TRUE(scene.Settle());
    // Five columns by three rows. Each cell must hold a living entity again, so the destroyed row
    // was refilled and no handle of a destroyed tile is left behind.
    EXPECT_EQ(scene.Board().TileEntities.size(), 15u);
    for (platform::Entity e : scene.Board().TileEntities) EXPECT_TRUE(scene.Entities().Exists(e));
}

TEST(BoosterFiring, ABlastPassesOverHolesAndDamagesOnlyTheBlockersInItsLine) {
    {
        BoosterScene scene({"1#111", "22222"});
        Arm(scene, 0, 0, BoosterType::Horizontal);
        RequestFiring(scene);
        scene.RunSeconds(0.3f);
        // The row has five cells and one is the hole, which leaves four tiles.
        EXPECT_EQ(scene.trace.tiles.size(), 4u);
        EXPECT_TRUE(scene.Has<HoleSlotData>(1, 0)) << "the hole is untouched";
    }
    {
        BoosterScene scene({"SSS", "111", "222"});
        Arm(scene, 1, 2, BoosterType::Vertical);
        RequestFiring(scene);
        scene.RunSeconds(0.3f);
        // A single entry: the Stone2 in column 1 takes one step down to Stone, and the tile
        // destroyed right below it at (1, 1) adds no second hit.
        EXPECT_EQ(scene.trace.blockers, (std::vector<BlockerType>{BlockerType::Stone2}));
        EXPECT_EQ(scene.Entities().GetComponentData<BlockerData>(scene.At(1, 0)).Type, BlockerType::Stone);
        EXPECT_EQ(scene.Entities().GetComponentData<BlockerData>(scene.At(0, 0)).Type, BlockerType::Stone2);
        EXPECT_EQ(scene.Entities().GetComponentData<BlockerData>(scene.At(2, 0)).Type, BlockerType::Stone2);
    }
}

// Seven hits on its own cell: the first takes the overlay, the next destroys the tile.
TEST(BoosterFiring, AStarUnderAnOverlayStillDestroysItself) {
    BoosterScene scene({"222", "2v2", "222"});
    const Entity star = Arm(scene, 1, 1, BoosterType::Star);
    // Turning the tile into a booster must keep its vines, otherwise the test would pass without
    // any overlay to strip.
    ASSERT_EQ(scene.Entities().GetComponentData<TileData>(star).VinesType, VinesCageType::Vines);
    RequestFiring(scene);
    scene.RunSeconds(0.3f);
    EXPECT_FALSE(scene.Entities().Exists(star));
    EXPECT_EQ(scene.trace.tiles.size(), 9u) << "row, column and both diagonals of a 3 x 3 board";
}

// A row under vines: the first blast only strips overlays, so nothing falls. That settle must
// still end, or the booster it caught and the firing one, still armed under no overlay now, would
// never get another firing request.
TEST(BoosterFiring, ABlastThatOnlyStripsOverlaysStillEndsItsSettle) {
    BoosterScene scene({"vvv"}, NoNewBoosters());
    const Entity a = Arm(scene, 0, 0, BoosterType::Horizontal);
    const Entity b = scene.MakeBooster(2, 0, BoosterType::Vertical);
    scene.Turn().IsBoosterExploding = true;
    RequestFiring(scene);
    // Long enough for the hit, short of the gravity request at 0.5 s, so the state between the two
    // can be examined.
    scene.RunSeconds(0.25f);
    ASSERT_TRUE(scene.trace.tiles.empty()) << "the first blast destroyed a tile";
    ASSERT_TRUE(scene.Entities().Exists(a));
    ASSERT_TRUE(scene.Entities().HasComponent<PendingBoosterData>(b));

    const std::vector<Firing> firings = RecordFirings(scene);
    ASSERT_EQ(firings.size(), 2u);
    EXPECT_EQ(firings[0].firstCell, (std::pair{0, 0})) << "a again, without its vines";
    // The second blast of a runs over b too, yet b still fires afterwards, so being in that blast
    // did not destroy it.
    EXPECT_EQ(firings[1].firstCell, (std::pair{2, 0})) << "b";
    EXPECT_FALSE(scene.Entities().Exists(a));
    EXPECT_FALSE(scene.Entities().Exists(b));
    EXPECT_FALSE(scene.Turn().IsBoosterExploding);
    EXPECT_EQ(scene.Count<GravityFinishedEvent>(), 1u) << "the turn ends once";
}

// A blast meets unarmed boosters A then B: A fires next, after the blast's fall; B goes to the
// front of the waiting line, ahead of W, which was waiting from before.
TEST(BlastHandOver, TheFirstBoosterMetFiresNextAndTheOthersJumpTheQueue) {
    BoosterScene scene({"22222", "11113", "33333"}, NoNewBoosters());
    const Entity a = scene.MakeBooster(1, 1, BoosterType::Vertical);
    const Entity b = scene.MakeBooster(2, 1, BoosterType::Vertical);
    const Entity w = scene.MakeBooster(4, 0, BoosterType::Vertical);
    scene.Turn().PendingBoosterTiles = {w};
    // A swipe over boosters leaves this flag on; here the request is made by hand, so the flag is
    // too.
    scene.Turn().IsBoosterExploding = true;
    Arm(scene, 0, 1, BoosterType::Horizontal);
    RequestFiring(scene);
    scene.RunSeconds(0.25f);

    EXPECT_TRUE(scene.Entities().Exists(a));
    EXPECT_TRUE(scene.Entities().Exists(b));
    // The line starts as {w}. The blast runs from column 0 and meets a first, which is armed and
    // never joins the line; b then goes in front of w, giving {b, w}.
    EXPECT_EQ(scene.Turn().PendingBoosterTiles, (std::vector<Entity>{b, w}));
    EXPECT_TRUE(scene.Entities().HasComponent<PendingBoosterData>(a)) << "armed the frame after the hit";
    EXPECT_FALSE(scene.Entities().HasComponent<PendingBoosterData>(b));
    EXPECT_FALSE(scene.Turn().IsBoosterChainResolving);
    EXPECT_TRUE(scene.Turn().IsBoosterExploding);

    const std::vector<Firing> firings = RecordFirings(scene);
    ASSERT_EQ(firings.size(), 3u);
    EXPECT_EQ(firings[0].firstCell, (std::pair{1, 0})) << "A";
    EXPECT_EQ(firings[1].firstCell, (std::pair{2, 0})) << "B";
    EXPECT_EQ(firings[2].firstCell, (std::pair{4, 0})) << "W, fallen into the row";
    EXPECT_LT(0, firings[0].fallsBefore) << "A waits for the blast's fall";
    EXPECT_LT(firings[0].fallsBefore, firings[1].fallsBefore);
    EXPECT_LT(firings[1].fallsBefore, firings[2].fallsBefore);
    EXPECT_FALSE(scene.Turn().IsBoosterExploding);
    EXPECT_TRUE(scene.Turn().PendingBoosterTiles.empty());
}

// A booster already waiting that the blast meets first is taken out of the line to fire next.
TEST(BlastHandOver, AWaitingBoosterMetFirstIsTakenOutOfTheLine) {
    BoosterScene scene({"22222", "11111", "33333"}, NoNewBoosters());
    const Entity w1 = scene.MakeBooster(2, 1, BoosterType::Vertical);
    const Entity w2 = scene.MakeBooster(3, 1, BoosterType::Vertical);
    // The line is in the opposite order to the blast, which meets w1 in column 2 before w2 in
    // column 3. So w1 is armed although w2 was ahead of it, and w2 is not entered a second time.
    scene.Turn().PendingBoosterTiles = {w2, w1};
    Arm(scene, 0, 1, BoosterType::Horizontal);
    RequestFiring(scene);
    scene.RunSeconds(0.25f);
    EXPECT_TRUE(scene.Entities().HasComponent<PendingBoosterData>(w1));
    EXPECT_EQ(scene.Turn().PendingBoosterTiles, (std::vector<Entity>{w2})) << "w2 keeps its place";
}

TEST(BoosterFiring, NothingFiresWhileTheBoardIsSettlingAndRequestsWaitForAnArmedBooster) {
    BoosterScene scene({"123", "231"});
    // With both systems off, nothing uses up the gravity and refill requests made below, and each
    // holds back the firing until the test removes it.
    scene.System<GravitySystem>().Enabled = false;
    scene.System<FillEmptySlotsSystem>().Enabled = false;
    RequestFiring(scene);
    scene.RunSeconds(0.2f);
    EXPECT_EQ(scene.Count<ResolveBoostersData>(), 1u) << "no armed booster: the request stays";

    Arm(scene, 0, 0, BoosterType::Vertical);
    const Entity gravity = scene.Entities().CreateEntity(ApplyGravityData{});
    scene.RunSeconds(0.2f);
    scene.Entities().DestroyEntity(gravity);
    // Created with no step after the gravity request is destroyed, so there is no frame in which
    // the booster could slip through.
    const Entity refill = scene.Entities().CreateEntity(FillEmptySlotsData{});
    scene.RunSeconds(0.2f);
    EXPECT_EQ(scene.trace.Count("Booster"), 0);
    scene.Entities().DestroyEntity(refill);
    // One step is enough: the firing request has been waiting since the start of the test.
    scene.rt.Step();
    EXPECT_EQ(scene.trace.Count("Booster"), 1);
    EXPECT_EQ(scene.Count<ResolveBoostersData>(), 0u);
}

// The chain's first booster is armed, the others wait in chain order; each fires after the fall
// of the one before, and the whole turn costs one move.
TEST(BoosterChain, BoostersOfAChainFireOnePerSettleInChainOrder) {
    // The chain below is five long, which would earn a booster under the scene's default threshold
    // of 5 and could add a fourth firing.
    BoosterScene scene({"22222", "33333", "44444", "11111"}, NoNewBoosters());
    const Entity p1 = scene.MakeBooster(1, 3, BoosterType::Vertical);
    const Entity p2 = scene.MakeBooster(3, 3, BoosterType::Vertical);
    const Entity p3 = scene.MakeBooster(4, 3, BoosterType::Vertical);
    scene.Swipe({{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}});

    EXPECT_TRUE(scene.Entities().HasComponent<PendingBoosterData>(p1));
    EXPECT_EQ(scene.Turn().PendingBoosterTiles, (std::vector<Entity>{p2, p3}));
    EXPECT_TRUE(scene.Turn().IsBoosterExploding);
    // Five chained cells less three boosters.
    EXPECT_EQ(scene.trace.tiles.size(), 2u) << "only the plain tiles go on release";

    const std::vector<Firing> firings = RecordFirings(scene);
    ASSERT_EQ(firings.size(), 3u);
    EXPECT_EQ(firings[0].firstCell, (std::pair{1, 0}));
    EXPECT_EQ(firings[1].firstCell, (std::pair{3, 0}));
    EXPECT_EQ(firings[2].firstCell, (std::pair{4, 0}));
    EXPECT_LT(0, firings[0].fallsBefore) << "the first booster waits for the chain's fall";
    EXPECT_LT(firings[0].fallsBefore, firings[1].fallsBefore);
    EXPECT_LT(firings[1].fallsBefore, firings[2].fallsBefore);
    // The level starts with 20 moves, and three firings still cost only the one swipe.
    EXPECT_EQ(scene.Session().MovesLeft, 19);
    EXPECT_EQ(scene.Count<GravityFinishedEvent>(), 1u) << "the turn ends once, after the last fall";
}

TEST(BoosterChain, AChainOfBoostersOnlyFiresWithoutWaitingForAFall) {
    BoosterScene scene({"111", "222"}, NoNewBoosters());
    for (int x = 0; x < 3; ++x) scene.MakeBooster(x, 0, BoosterType::Vertical);
    scene.Swipe({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_TRUE(scene.trace.tiles.empty());
    // Nothing was destroyed, so there is no fall whose end could ask for the firing; the release
    // makes the request itself.
    EXPECT_EQ(scene.Count<ResolveBoostersData>(), 1u);
    scene.rt.Step();
    EXPECT_EQ(scene.trace.Count("Booster"), 1);
    EXPECT_EQ(scene.trace.Count("TileFalling"), 0);
    EXPECT_EQ(scene.Resolution().BlastCells().front(), scene.Index(0, 0)) << "the first of the chain";
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.trace.Count("Booster"), 3);
    EXPECT_EQ(scene.Session().MovesLeft, 19);
}

}  // namespace
}  // namespace chainfall
