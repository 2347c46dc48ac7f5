/*
 * Plays the bomb, crusher, colour bomb and swap tools on small drawn boards and checks what each
 * one destroys, steps down, counts and leaves behind. A test arms a tool, touches a cell and lets
 * the board settle; the tool's system, the boosters, gravity and the refill then run in the real
 * schedule. Results come from two sources: the trace, which records hits and effects as they
 * happen, and the entities remembered at the start, which tell a destroyed tile from one that
 * merely fell. ExpectHandedBack closes many of the tests by checking that the board is free for
 * the next turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "systems/powerup_scene.h"

namespace chainfall {
namespace {

using platform::Entity;
using testing::CellList;
using testing::PowerupScene;

// Takes its list by value, so the caller's list keeps its order. Both sides of a comparison need
// it: Destroyed lists cells row by row, while pairs sort by column first, so (1, 0), (0, 1)
// becomes (0, 1), (1, 0).
template <class T>
std::vector<T> Sorted(std::vector<T> items) {
    std::sort(items.begin(), items.end());
    return items;
}

// What every finished use leaves: the tool put away, no move spent, the board refilled, at rest
// and open again.
void ExpectHandedBack(PowerupScene& scene, int movesBefore) {
    EXPECT_FALSE(scene.Powerup().IsArmed());
    EXPECT_FALSE(scene.Powerup().Acting);
    EXPECT_EQ(scene.Session().MovesLeft, movesBefore);
    EXPECT_FALSE(scene.Turn().InputLocked);
    EXPECT_TRUE(scene.Quiet());
    for (int y = 0; y < scene.Cells().Height; ++y)
        for (int x = 0; x < scene.Cells().Width; ++x)
            EXPECT_TRUE(scene.Entities().Exists(scene.At(x, y)))
                << "cell (" << x << ", " << y << ") left empty";
}

// The destroyed cells are positions on the board as drawn, before anything falls.
struct BombCase {
    const char* name;
    std::vector<std::string> rows;
    std::pair<int, int> touch;
    CellList destroyed;
};

// The block is three by three, cut off at the edges: nine cells in the middle, six at an edge,
// four in a corner. With two holes inside, as in the last case, seven are left.
TEST(BombPowerup, DestroysTheBlockAroundTheTouchedTileOnlyWhereItIsOnTheBoard) {
    const std::vector<std::string> open = {"12345", "23451", "34512", "45123"};
    const std::vector<BombCase> cases = {
        {"middle", open, {2, 1}, {{1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
        {"top left corner", open, {0, 0}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"bottom right corner", open, {4, 3}, {{3, 2}, {4, 2}, {3, 3}, {4, 3}}},
        {"top edge", open, {2, 0}, {{1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}, {3, 1}}},
        {"left edge", open, {0, 2}, {{0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}}},
        {"holes in the block",
         {"1#345", "23#51", "34512", "45123"},
         {1, 1},
         {{0, 0}, {2, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {2, 2}}},
    };
    for (const BombCase& c : cases) {
        PowerupScene scene(c.rows);
        const int moves = scene.Session().MovesLeft;
        scene.Use(PowerupType::Bomb, c.touch.first, c.touch.second);
        EXPECT_EQ(Sorted(scene.Destroyed()), Sorted(c.destroyed)) << c.name;
        // Destroyed cannot show a tile that was hit twice; the length of the trace can.
        EXPECT_EQ(scene.trace.tiles.size(), c.destroyed.size()) << c.name;
        EXPECT_EQ(scene.trace.Count("BombUse"), 1) << c.name;
        ExpectHandedBack(scene, moves);
    }
}

TEST(BombPowerup, StepsFloorsAndBlockersDownOnceAndCountsTheGoals) {
    // The block around (2, 1) holds a Color1 tile on ice, a cake, a covered Color1 tile and a
    // Stone2; a Stone lies beside it and a Wood only across its corner.
    PowerupScene scene({"52i45", "3k1Ss", "4v234", "w2345"});
    const int tilesBefore = scene.GoalLeft(PowerupScene::kTileGoal);
    scene.Use(PowerupType::Bomb, 2, 1);
    EXPECT_EQ(Sorted(scene.trace.blockers),
              (std::vector<BlockerType>{BlockerType::Stone, BlockerType::Stone2}));
    // One use takes one layer. The Stone2 must not be hit again by the tiles destroyed beside it,
    // or this cell would no longer hold a Stone.
    EXPECT_EQ(scene.Get<BlockerData>(3, 1).Type, BlockerType::Stone);
    EXPECT_TRUE(scene.Entities().Exists(scene.StartEntity(0, 3))) << "the wood across the corner";
    // The ice took one hit with its tile, the vines one hit without the tile going.
    EXPECT_EQ(scene.trace.slots, (std::vector<SlotType>{SlotType::Ice, SlotType::Vines}));
    EXPECT_TRUE(scene.Entities().Exists(scene.StartEntity(1, 2)));
    EXPECT_TRUE(scene.trace.collectibles.empty());
    EXPECT_TRUE(scene.Entities().Exists(scene.StartEntity(1, 1))) << "the cake stays";
    // The Color1 tiles at (2, 0) and (2, 1) count; the one under vines at (1, 2) stays on the
    // board and does not.
    EXPECT_EQ(scene.GoalLeft(PowerupScene::kTileGoal), tilesBefore - 2);
    EXPECT_EQ(scene.GoalLeft(PowerupScene::kIceGoal), 99);
    // Two blockers were traced but the goal drops by one: breaking the Stone2 does not count as a
    // Stone.
    EXPECT_EQ(scene.GoalLeft(PowerupScene::kStoneGoal), 99);
}

// Every firing until the board is quiet, told apart by the first cell of its blast.
CellList RecordFirings(PowerupScene& scene, float seconds = 20) {
    CellList firings;
    // Firings before the call are left out, since the loop looks for a rise above this count.
    int fired = scene.trace.Count("Booster");
    // The limit turns a board that keeps moving into a failed check instead of an endless loop: 20
    // seconds at 60 frames are 1200 steps.
    for (int frame = 0; frame < int(seconds * 60) && !scene.Quiet(); ++frame) {
        scene.rt.Step();
        // A rise adds one entry whatever its size, so this relies on no more than one booster
        // firing per frame.
        if (scene.trace.Count("Booster") == fired) continue;
        fired = scene.trace.Count("Booster");
        // The blast has to be read right after the frame that fired it, before another one
        // replaces it. A vertical booster in column 3 gives (3, 0), a horizontal one in row 1
        // gives (0, 1).
        const int first = scene.Resolution().BlastCells().front();
        firings.emplace_back(CellColumn(first, scene.Cells().Width), CellRow(first, scene.Cells().Width));
    }
    EXPECT_TRUE(scene.Quiet()) << "the board never came to rest";
    return firings;
}

TEST(BombPowerup, BoostersInTheBlockFireInTheBlocksOrderOnePerSettle) {
    PowerupScene scene({"12345", "23451", "34512", "45123", "51234"});
    const int moves = scene.Session().MovesLeft;
    scene.MakeBooster(1, 1, BoosterType::Horizontal);  // 4th in the block's order
    scene.MakeBooster(3, 2, BoosterType::Vertical);    // 3rd
    // Arm and Tap are called separately because Use would wait until the board is quiet and leave
    // RecordFirings nothing to watch.
    scene.Arm(PowerupType::Bomb);
    scene.Tap(2, 2);
    const CellList firings = RecordFirings(scene);
    ASSERT_EQ(firings.size(), 2u);
    EXPECT_EQ(firings[0], std::make_pair(3, 0)) << "the vertical booster fires first";
    // Just the column is compared: tiles below this booster are destroyed by the bomb, so it may
    // have fallen to another row before it fires.
    EXPECT_EQ(firings[1].first, 0) << "then the horizontal one";
    ExpectHandedBack(scene, moves);
}

// The slots and blockers are the types expected in the trace, which names a layer as it was before
// the hit: a Stone2 that becomes a Stone is listed as Stone2.
struct CrusherCase {
    const char* name;
    std::vector<std::string> rows;
    std::pair<int, int> touch;
    CellList destroyed;
    std::vector<SlotType> slots;
    std::vector<BlockerType> blockers;
};

// Vines and a cage take the hit in place of their tile, so nothing is destroyed there. A Stone2 is
// replaced by a new Stone entity, which is why its cell counts as destroyed although it is not
// empty afterwards.
TEST(CrusherPowerup, HitsOnlyWhatTheTouchLandsOnOnce) {
    const std::vector<CrusherCase> cases = {
        {"plain tile", {"123", "231"}, {1, 0}, {{1, 0}}, {}, {}},
        {"tile on ice", {"1i3", "231"}, {1, 0}, {{1, 0}}, {SlotType::Ice}, {}},
        {"covered tile", {"1v3", "231"}, {1, 0}, {}, {SlotType::Vines}, {}},
        {"caged tile", {"1c3", "231"}, {1, 0}, {}, {SlotType::Cage}, {}},
        {"Stone2 steps down to a new Stone", {"1S3", "231"}, {1, 0}, {{1, 0}}, {}, {BlockerType::Stone2}},
        {"Stone", {"1s3", "231"}, {1, 0}, {{1, 0}}, {}, {BlockerType::Stone}},
    };
    for (const CrusherCase& c : cases) {
        PowerupScene scene(c.rows);
        const int moves = scene.Session().MovesLeft;
        scene.Use(PowerupType::Crusher, c.touch.first, c.touch.second);
        EXPECT_EQ(Sorted(scene.Destroyed()), Sorted(c.destroyed)) << c.name;
        EXPECT_EQ(scene.trace.slots, c.slots) << c.name;
        EXPECT_EQ(scene.trace.blockers, c.blockers) << c.name;
        // The crusher's own effect is expected for tiles and floors, but not when the touch lands
        // on a blocker.
        EXPECT_EQ(scene.trace.Count("CrushUse"), c.blockers.empty() ? 1 : 0) << c.name;
        ExpectHandedBack(scene, moves);
        if (c.blockers == std::vector<BlockerType>{BlockerType::Stone2}) {
            EXPECT_EQ(scene.Get<BlockerData>(1, 0).Type, BlockerType::Stone);
        }
    }
}

TEST(CrusherPowerup, ABoosterHitFiresItsWholeLine) {
    PowerupScene scene({"12345", "23451", "34512"});
    const int moves = scene.Session().MovesLeft;
    scene.MakeBooster(2, 1, BoosterType::Horizontal);
    scene.Arm(PowerupType::Crusher);
    scene.Tap(2, 1);
    EXPECT_EQ(RecordFirings(scene), (CellList{{0, 1}}));
    // Tiles from the row above drop into row 1, but the list goes by the entities of the start, so
    // it names exactly the five that stood in the line.
    EXPECT_EQ(Sorted(scene.Destroyed()), (CellList{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    ExpectHandedBack(scene, moves);
}

// A touch on the floor beside a tile's round picture finds the floor, not the tile.
TEST(CrusherPowerup, AFloorTouchedBesideItsTileLosesOneLayer) {
    PowerupScene scene({"1I3", "231"});
    scene.Arm(PowerupType::Crusher);
    platform::Vec3 corner = scene.CellCentre(1, 0);
    // An offset of 0.47 on both axes is about 0.66 sprite sizes from the centre, outside a circle
    // of radius 0.5 but still short of the sprite's edge on each axis.
    corner.x += 0.47f * scene.Cells().spriteWidth;
    corner.y += 0.47f * scene.Cells().spriteHeight;
    scene.rt.GetInput().Press(scene.camera.WorldToScreen(corner));
    scene.rt.Step();
    scene.Release();
    ASSERT_TRUE(scene.Settle());
    // Ice2 appears once and the tile is still there, so the floor lost a single layer and the hit
    // did not pass on to the tile.
    EXPECT_EQ(scene.trace.slots, (std::vector<SlotType>{SlotType::Ice2}));
    EXPECT_TRUE(scene.Destroyed().empty());
}

TEST(ColorBombPowerup, HitsEveryTileOfTheTouchedColourOnceAfterAShortWait) {
    PowerupScene scene({"12131", "v2c41", "i3#12", "2k1s3"});
    const int moves = scene.Session().MovesLeft;
    scene.Arm(PowerupType::ColorBomb);
    scene.Tap(2, 0);
    scene.Tap(1, 0);  // within the wait: ignored
    // Stopping five frames short leaves room for the frames that the two taps themselves take out
    // of the wait.
    scene.Frames(PowerupScene::FramesOf(ColorBombPowerupResolutionSystem::UseDelay) - 5);
    EXPECT_TRUE(scene.trace.tiles.empty()) << "nothing is hit before the wait is over";
    ASSERT_TRUE(scene.Settle());
    // Seven uncovered Color1 tiles go, and with them the Stone at (3, 3). It touches two of them,
    // (3, 2) and (2, 3), yet is traced once. The tiles under vines and in the cage lose their
    // cover and stay.
    EXPECT_EQ(Sorted(scene.Destroyed()),
              (CellList{{0, 0}, {0, 2}, {2, 0}, {2, 3}, {3, 2}, {3, 3}, {4, 0}, {4, 1}}));
    EXPECT_EQ(scene.trace.tiles, std::vector<ColorTileType>(7, ColorTileType::Color1));
    EXPECT_EQ(Sorted(scene.trace.slots),
              Sorted(std::vector<SlotType>{SlotType::Vines, SlotType::Cage, SlotType::Ice}));
    EXPECT_EQ(scene.trace.blockers, (std::vector<BlockerType>{BlockerType::Stone}));
    EXPECT_EQ(scene.trace.Count("BombColorUse"), 1);
    EXPECT_EQ(scene.GoalLeft(PowerupScene::kTileGoal), 93);
    ExpectHandedBack(scene, moves);
}

TEST(ColorBombPowerup, BoostersOfTheColourFireInsteadOfVanishing) {
    PowerupScene scene({"12345", "23451", "34512", "45123"});
    // The cell at (4, 1) holds a 1 in the drawing, so the touch on the 1 at (0, 0) picks this
    // booster too.
    scene.MakeBooster(4, 1, BoosterType::Vertical);  // a Color1 booster
    scene.Arm(PowerupType::ColorBomb);
    scene.Tap(0, 0);
    EXPECT_EQ(RecordFirings(scene), (CellList{{4, 0}}));
    // The whole of column 4 goes, including the 5, 2 and 3 that the colour bomb itself does not
    // hit.
    for (int y = 0; y < 4; ++y) EXPECT_FALSE(scene.Entities().Exists(scene.StartEntity(4, y)));
}

struct SwapCase {
    const char* name;
    std::pair<int, int> from, to;
};

// Each case builds a new scene, because a swap would change the starting board of the next one.
TEST(SwapPowerup, AnyTwoNeighbouringTilesChangePlacesWithoutAMove) {
    const std::vector<SwapCase> cases = {
        {"sideways", {1, 1}, {2, 1}}, {"down", {1, 1}, {1, 2}},           {"up", {2, 2}, {2, 1}},
        {"diagonal", {1, 1}, {2, 2}}, {"other diagonal", {2, 1}, {1, 2}}, {"booster", {0, 0}, {1, 0}},
        {"covered", {3, 0}, {3, 1}},  {"caged", {0, 2}, {1, 2}},
    };
    for (const SwapCase& c : cases) {
        PowerupScene scene({"1234v", "23451", "c4512", "45123"});
        scene.MakeBooster(0, 0, BoosterType::Horizontal);
        const int moves = scene.Session().MovesLeft;
        // Both entities are noted before the swap; afterwards each must be found in the other's
        // cell.
        const Entity a = scene.At(c.from.first, c.from.second), b = scene.At(c.to.first, c.to.second);
        const platform::Vec3 at = scene.CellCentre(c.to.first, c.to.second);
        scene.Arm(PowerupType::Swap);
        scene.Press(c.from.first, c.from.second);
        scene.DragTo(c.to.first, c.to.second);
        scene.Release();
        ASSERT_TRUE(scene.Settle()) << c.name;
        EXPECT_EQ(scene.At(c.to.first, c.to.second), a) << c.name;
        EXPECT_EQ(scene.At(c.from.first, c.from.second), b) << c.name;
        // A tile's place is kept in several records: the cell table, its TilePosition, the
        // transform of its visual and its WorldPosition. A swap that missed one would leave the
        // picture and the board apart.
        EXPECT_EQ(scene.Get<TilePosition>(c.to.first, c.to.second).X, c.to.first) << c.name;
        EXPECT_EQ(scene.VisualAt(c.to.first, c.to.second)->GetTransform().Position(), at) << c.name;
        EXPECT_EQ(scene.Entities().GetComponentData<WorldPosition>(a).Value(), at) << c.name;
        EXPECT_TRUE(scene.Destroyed().empty()) << c.name;
        EXPECT_EQ(scene.trace.Count("SwapUse"), 1) << c.name;
        ExpectHandedBack(scene, moves);
    }
}

struct NoSwapCase {
    const char* name;
    CellList drag;  // pressed at the first cell, dragged through the others, released
};

// Neither a hole nor a blocker can be an end of the swap, and the two cells must touch. A failed
// drag must not use up the tool or lock the input.
TEST(SwapPowerup, ADragThatReachesNoNeighbouringTileSwapsNothingAndStaysArmed) {
    const std::vector<NoSwapCase> cases = {
        {"two cells away", {{0, 1}, {2, 1}}},      {"onto a blocker", {{3, 1}, {4, 1}}},
        {"onto a hole", {{1, 0}, {2, 0}}},         {"from a blocker", {{4, 1}, {3, 1}}},
        {"released on the tile itself", {{0, 0}}},
    };
    for (const NoSwapCase& c : cases) {
        PowerupScene scene({"12#45", "2345s", "34512"});
        const std::vector<Entity> before = scene.start;
        scene.Arm(PowerupType::Swap);
        scene.Swipe(c.drag);
        // The extra frames give a swap that starts late the time to show up in the checks below.
        scene.Frames(30);
        EXPECT_EQ(scene.Powerup().Armed, PowerupType::Swap) << c.name;
        EXPECT_FALSE(scene.Turn().InputLocked) << c.name;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) EXPECT_EQ(scene.At(x, y), scene.StartEntity(x, y)) << c.name;
        EXPECT_EQ(scene.trace.Count("SwapUse"), 0) << c.name;
    }
}

struct MissCase {
    PowerupType tool;
    std::pair<int, int> touch;
};

TEST(Powerups, ATouchOnNothingSuitableLeavesTheToolArmedAndItStillWorksAfter) {
    // The crusher is tried on the hole alone, since a blocker is a valid target for it. The bomb
    // also refuses the Stone at (2, 0), and the colour bomb refuses both the Stone and the cake at
    // (3, 1), which have no colour to pick.
    const std::vector<MissCase> cases = {{PowerupType::Crusher, {1, 0}},
                                         {PowerupType::Bomb, {1, 0}},
                                         {PowerupType::Bomb, {2, 0}},
                                         {PowerupType::ColorBomb, {2, 0}},
                                         {PowerupType::ColorBomb, {3, 1}}};
    for (const MissCase& c : cases) {
        PowerupScene scene({"1#s45", "234k1", "34512"});
        scene.Arm(c.tool);
        scene.Tap(c.touch.first, c.touch.second);
        scene.Frames(60);
        EXPECT_EQ(scene.Powerup().Armed, c.tool) << int(c.tool) << " at " << c.touch.first;
        EXPECT_TRUE(scene.trace.tiles.empty() && scene.trace.blockers.empty());
        // The tool is not armed again: the missed touch must have left it ready, and the plain
        // tile at (0, 0) suits all three tools.
        scene.Tap(0, 0);
        ASSERT_TRUE(scene.Settle());
        EXPECT_FALSE(scene.Powerup().IsArmed()) << int(c.tool);
        EXPECT_FALSE(scene.trace.tiles.empty()) << int(c.tool);
    }
}

TEST(Powerups, OnlyTheArmedToolActsAndACancelledOneActsAgainWhenArmedAgain) {
    PowerupScene scene({"12345", "23451", "34512", "45123"});
    scene.Arm(PowerupType::Bomb);
    scene.Arm(PowerupType::Crusher);  // switched
    scene.Tap(2, 1);
    ASSERT_TRUE(scene.Settle());
    // One destroyed cell shows that the crusher acted alone; the bomb armed before it would have
    // taken nine.
    EXPECT_EQ(scene.Destroyed(), (CellList{{2, 1}}));
    EXPECT_EQ(scene.trace.Count("BombUse"), 0);

    scene.Arm(PowerupType::Bomb);
    PowerupResolutionSystem::Disarm(scene.Session());  // cancelled
    scene.Tap(0, 3);
    scene.Frames(60);
    // Destroyed counts from the start of the scene, so the 1 is still the crusher's tile and the
    // touch after the cancel added nothing.
    EXPECT_EQ(scene.Destroyed().size(), 1u);
    scene.Arm(PowerupType::Bomb);
    scene.Tap(0, 3);
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.trace.Count("BombUse"), 1);
}

TEST(Powerups, ChainsCannotBeStartedWhileAToolIsArmed) {
    PowerupScene scene({"111", "234"});
    // The state is set directly and the crusher's system switched off, so the tool stays armed and
    // nothing else reacts to the swipe. What remains to be seen is whether the input system
    // refuses the chain.
    scene.Powerup().Armed = PowerupType::Crusher;
    scene.System<CrusherPowerupResolutionSystem>().Enabled = false;
    scene.Swipe({{0, 0}, {1, 0}, {2, 0}});
    scene.Frames(30);
    EXPECT_TRUE(scene.Destroyed().empty());
    EXPECT_TRUE(scene.Input().SelectedTiles().empty());
    PowerupResolutionSystem::Disarm(scene.Session());
    // The same swipe now destroys its three tiles, which shows that the armed tool, not the board
    // or the path, held it back before.
    scene.Swipe({{0, 0}, {1, 0}, {2, 0}});
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.Destroyed().size(), 3u);
}

TEST(Powerups, ATouchWhileTheBoardIsBusyIsNotTaken) {
    PowerupScene scene({"12345", "23451"});
    scene.Arm(PowerupType::Crusher);
    // The lock is set by hand after arming, as if the board were still settling. The touch must be
    // dropped, not saved for later, and the tool must stay armed.
    scene.Turn().InputLocked = true;
    scene.Tap(1, 1);
    scene.Frames(60);
    EXPECT_TRUE(scene.Destroyed().empty());
    EXPECT_TRUE(scene.Powerup().IsArmed());
}

}  // namespace
}  // namespace chainfall
