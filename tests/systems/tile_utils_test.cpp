/*
 * Sends single hits and lists of hits through TileUtils on boards loaded from fixtures, then
 * checks the cells, the events and the recorded trace. DestroyTiles works through a list and, for
 * a chain, also hits the blockers beside it; DestroyTile, DestroySlot and DestroyBlocker each act
 * on one cell. Hits that only weaken something replace it in place, so entity data, visual and
 * position must still agree afterwards. The trace names what each hit met, in order, and keeps the
 * sounds. The last tests cover neighbour lookup, adding boosters and replacing a tile.
 */
#include "systems/tile_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "fixtures/input/input_board.h"
#include "pieces/blocker.h"
#include "pieces/slot.h"
#include "pieces/tile.h"
#include "platform/ecs/entity_command_buffer.h"
#include "pools/object_pool.h"

namespace chainfall {
namespace {

using platform::Entity;
using testing::input::InputBoard;

// The board arrays, and one hit through them.
class Hits {
public:
    // Both members are references: a Hits must not outlive its board, and each hit works on the
    // arrays as the previous one left them.
    explicit Hits(InputBoard& board) : board(board), lc(board.Cells()) {}

    void Tiles(const std::vector<int>& cells, bool isBooster) {
        TileUtils::DestroyTiles(cells, lc.TileEntities, lc.TileGos, lc.Slots, &board.particlePools, lc.Width,
                                lc.Height, isBooster);
    }
    // A collectible in the cell stays unless the flag is set.
    void Tile(int x, int y, bool collectibles = false) {
        TileUtils::DestroyTile(board.Index(x, y), lc.TileEntities, lc.TileGos, lc.Slots, &board.particlePools,
                               collectibles);
    }
    void Slot(int x, int y) {
        TileUtils::DestroySlot(board.Index(x, y), nullptr, lc.Slots, &board.particlePools);
    }
    // Unlike the other hits this one is given no slot array; the floor under a blocker is not its
    // concern.
    void Blocker(int x, int y) {
        TileUtils::DestroyBlocker(board.Index(x, y), lc.TileEntities, lc.TileGos, &board.particlePools);
    }

private:
    InputBoard& board;
    BoardCells& lc;
};

// Entity and visual must go together, so a cell that lost only one of them is not empty. A hole
// keeps its entity and is not empty either.
bool IsEmpty(InputBoard& board, int x, int y) {
    return board.EntityAt(x, y).IsNull() && !board.VisualAt(x, y);
}

// A cell without a floor gives nullopt, which keeps a floor that is gone apart from one that
// stepped down.
std::optional<SlotType> SlotKind(InputBoard& board, int x, int y) {
    platform::GameObject* floor = board.SlotAt(x, y);
    if (!floor) return std::nullopt;
    return floor->GetComponent<Slot>()->Type;
}

// destruction_4x4.json, the chain (0,0) (1,0) (1,1) (2,1) and what stands around it:
//   C1    C1     Stone2  C3
//   Wood  C1     C1      Cake
//   C4/i3 C2/cg  C3/vn   Jam
//   C2/j2 Stone  C4      C2/jl
TEST(TileUtilsDestroyTiles, AChainHitsEachBlockerBesideItOnceAndNothingElse) {
    InputBoard board("destruction_4x4.json");
    // Wood at (0,1) lies below (0,0) and left of (1,1); Stone2 at (2,0) lies right of (1,0) and
    // above (2,1). Each is therefore reached twice, and a second hit would show as an extra entry
    // in the trace.
    Hits(board).Tiles({board.Index(0, 0), board.Index(1, 0), board.Index(1, 1), board.Index(2, 1)}, false);

    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {2, 1}})
        EXPECT_TRUE(IsEmpty(board, x, y)) << x << "," << y;
    EXPECT_EQ(board.trace.tiles.size(), 4u);
    EXPECT_EQ(board.Count<TileDestroyedEvent>(), 4u);
    // Wood and Stone2 each touch two chain cells on a side: one hit each, in gathering order.
    EXPECT_EQ(board.trace.blockers, (std::vector{BlockerType::Wood, BlockerType::Stone2}));
    EXPECT_EQ(board.Count<BlockerDestroyedEvent>(), 2u);
    EXPECT_TRUE(IsEmpty(board, 0, 1));
    EXPECT_EQ(board.Get<BlockerData>(2, 0).Type, BlockerType::Stone);
    // Jam touches the chain only across a corner; the cage's Block, the vines and the cake are
    // no blockers a chain can hit.
    EXPECT_EQ(board.Get<BlockerData>(3, 2).Type, BlockerType::Jam);
    // The cage at (1,2), the vines at (2,2) and the cake at (3,1) all share a side with a chain
    // cell, so distance is not what spares them.
    EXPECT_EQ(board.Get<BlockerData>(1, 2).Type, BlockerType::Block);
    EXPECT_EQ(board.Get<TileData>(1, 2).VinesType, VinesCageType::Cage);
    EXPECT_EQ(board.Get<TileData>(2, 2).VinesType, VinesCageType::Vines);
    EXPECT_TRUE(board.Has<CollectibleData>(3, 1));
    EXPECT_TRUE(board.trace.slots.empty());
    EXPECT_EQ(board.trace.sounds, (std::vector<std::string>{"Wood", "TileMatch"}))
        << "Stone2 steps down silently";
}

TEST(TileUtilsDestroyTiles, ABoosterHitsTheBlockersOnItsOwnCellsOnly) {
    // blocker_steps_4x2.json:  Stone3 Wood3 Jam  C1
    //                          C2     Cake  Hole Wood
    InputBoard board("blocker_steps_4x2.json");
    // Taken before the hit, to show afterwards that the hole is still the same entity and was not
    // replaced.
    const Entity hole = board.EntityAt(2, 1);
    Hits(board).Tiles({board.Index(0, 1), board.Index(1, 1), board.Index(2, 1), board.Index(3, 1)}, true);

    EXPECT_TRUE(IsEmpty(board, 0, 1));
    EXPECT_TRUE(board.Has<CollectibleData>(1, 1)) << "collectibles only leave at the bottom";
    EXPECT_EQ(board.EntityAt(2, 1), hole);
    EXPECT_TRUE(IsEmpty(board, 3, 1));
    // A single entry also means that Stone3, straight above the hit cell (0,1), was spared.
    EXPECT_EQ(board.trace.blockers, std::vector{BlockerType::Wood});
    EXPECT_EQ(board.Get<BlockerData>(1, 0).Type, BlockerType::Wood3) << "beside the line";
    EXPECT_EQ(board.Get<BlockerData>(2, 0).Type, BlockerType::Jam) << "beside the line";
    EXPECT_EQ(board.trace.sounds, (std::vector<std::string>{"Wood", "TileMatch"}));
}

TEST(TileUtilsDestroyTiles, EveryOccurrenceOfACellIsAHit) {
    InputBoard board("destruction_4x4.json");
    const int cage = board.Index(1, 2);
    const int plain = board.Index(3, 0);
    // The first hit breaks the cage and the second takes the Color2 tile. The third takes the
    // Color3 tile, and the fourth finds an empty cell and leaves no trace.
    Hits(board).Tiles({cage, cage, plain, plain}, true);

    EXPECT_EQ(board.trace.slots, std::vector{SlotType::Cage});
    EXPECT_EQ(board.trace.tiles, (std::vector{ColorTileType::Color2, ColorTileType::Color3}));
    EXPECT_TRUE(IsEmpty(board, 1, 2));
    EXPECT_TRUE(IsEmpty(board, 3, 0));
    EXPECT_EQ(board.trace.Count("TileMatch"), 1) << "once per call, also for an empty list";
    Hits(board).Tiles({}, false);
    EXPECT_EQ(board.trace.Count("TileMatch"), 2);
}

// One overlay and its cell. The event field is the slot type reported when the overlay breaks;
// held tells whether the tile also carries BlockerData until then, as under a cage or jelly but
// not under vines.
struct OverlayCase {
    int x, y;
    VinesCageType overlay;
    SlotType event;
    bool held;
};

TEST(TileUtilsDestroyTile, ACoveredTileNeedsTwoHits) {
    const OverlayCase cases[] = {
        {1, 2, VinesCageType::Cage, SlotType::Cage, true},
        {2, 2, VinesCageType::Vines, SlotType::Vines, false},
        {3, 3, VinesCageType::Jelly, SlotType::Jelly, true},
    };
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.overlay)));
        InputBoard board("destruction_4x4.json");
        const Entity tile = board.EntityAt(c.x, c.y);
        // Read before the first hit, since the tile is gone by the time its colour is compared
        // with the trace.
        const ColorTileType color = board.Get<TileData>(c.x, c.y).Type;
        ASSERT_EQ(board.Get<TileData>(c.x, c.y).VinesType, c.overlay);
        ASSERT_EQ(board.Has<BlockerData>(c.x, c.y), c.held);

        Hits(board).Tile(c.x, c.y);
        EXPECT_EQ(board.EntityAt(c.x, c.y), tile) << "the tile stays";
        EXPECT_EQ(board.Get<TileData>(c.x, c.y).VinesType, VinesCageType::None);
        EXPECT_EQ(board.Get<TileData>(c.x, c.y).Type, color);
        // The overlay's BlockerData must go with it, or the freed tile would still count as held.
        EXPECT_FALSE(board.Has<BlockerData>(c.x, c.y));
        EXPECT_EQ(board.VisualAt(c.x, c.y)->GetComponent<Tile>()->vines, nullptr);
        EXPECT_EQ(board.trace.slots, std::vector{c.event});
        EXPECT_EQ(board.Count<SlotDestroyedEvent>(), 1u);
        EXPECT_TRUE(board.trace.tiles.empty());

        // With the overlay gone the tile is a plain one, so this hit removes it and reports its
        // colour.
        Hits(board).Tile(c.x, c.y);
        EXPECT_TRUE(IsEmpty(board, c.x, c.y));
        EXPECT_EQ(board.trace.tiles, std::vector{color});
    }
}

TEST(TileUtilsDestroyTile, CollectiblesGoOnlyWhenAskedFor) {
    InputBoard board("destruction_4x4.json");
    // Without the flag the hit is no half measure: the cake stays and nothing is reported.
    Hits(board).Tile(3, 1);
    EXPECT_TRUE(board.Has<CollectibleData>(3, 1));
    EXPECT_TRUE(board.trace.collectibles.empty());

    Hits(board).Tile(3, 1, true);
    EXPECT_TRUE(IsEmpty(board, 3, 1));
    EXPECT_EQ(board.trace.collectibles, std::vector{CollectibleType::Cake});
    EXPECT_EQ(board.Count<CollectibleCollectedEvent>(), 1u);
}

TEST(TileUtilsDestroySlot, IceStepsDownOneLevelPerHitAndOnlyTheLastSounds) {
    InputBoard board("destruction_4x4.json");
    const platform::Vec3 cell = board.Cells().TilePositions[size_t(board.Index(0, 2))];
    Hits hits(board);

    hits.Tile(0, 2);  // the tile goes, and the floor under it takes the hit
    EXPECT_TRUE(IsEmpty(board, 0, 2));
    EXPECT_EQ(SlotKind(board, 0, 2), SlotType::Ice2);
    // The lower level is a new floor object, so it has to be put at the cell's centre again.
    EXPECT_EQ(board.SlotAt(0, 2)->GetTransform().Position(), cell);
    hits.Slot(0, 2);
    EXPECT_EQ(SlotKind(board, 0, 2), SlotType::Ice);
    EXPECT_EQ(board.trace.Count("Ice"), 0);
    hits.Slot(0, 2);
    EXPECT_EQ(SlotKind(board, 0, 2), std::nullopt);
    hits.Slot(0, 2);  // nothing left to hit

    // Each entry is the level the hit met, not the one it left: four hits, but the last found no
    // floor, so three entries.
    EXPECT_EQ(board.trace.slots, (std::vector{SlotType::Ice3, SlotType::Ice2, SlotType::Ice}));
    EXPECT_EQ(board.Count<SlotDestroyedEvent>(), 3u);
    // The first hit also destroyed a tile, yet no TileMatch is heard: that sound belongs to
    // DestroyTiles, not to a single hit.
    EXPECT_EQ(board.trace.sounds, std::vector<std::string>{"Ice"});
}

TEST(TileUtilsDestroySlot, OtherFloorsGoInOneHit) {
    InputBoard board("destruction_4x4.json");
    Hits(board).Tile(0, 3);
    EXPECT_EQ(SlotKind(board, 0, 3), std::nullopt);
    // One hit takes both the tile and the Jelly2 floor, with no lower jelly left behind, unlike
    // ice.
    EXPECT_EQ(board.trace.slots, std::vector{SlotType::Jelly2});
    EXPECT_TRUE(board.trace.sounds.empty());
}

// A blocker in the top row at column x, and the kinds it passes through until it is gone.
struct BlockerSteps {
    int x;
    std::vector<BlockerType> kinds;  // before each hit
    const char* sound;               // on the last
};

TEST(TileUtilsDestroyBlocker, BlockersStepDownInPlaceAndTheLastHitSounds) {
    const BlockerSteps cases[] = {
        {0, {BlockerType::Stone3, BlockerType::Stone2, BlockerType::Stone}, "Stone"},
        {1, {BlockerType::Wood3, BlockerType::Wood2, BlockerType::Wood}, "Wood"},
    };
    for (const BlockerSteps& c : cases) {
        SCOPED_TRACE(c.sound);
        InputBoard board("blocker_steps_4x2.json");
        const platform::Vec3 cell = board.Cells().TilePositions[size_t(board.Index(c.x, 0))];
        for (BlockerType kind : c.kinds) {
            ASSERT_EQ(board.Get<BlockerData>(c.x, 0).Type, kind);
            // Data and visual each hold the kind, and a step must change both.
            EXPECT_EQ(board.VisualAt(c.x, 0)->GetComponent<Blocker>()->Type, kind);
            EXPECT_EQ(board.Get<TilePosition>(c.x, 0).X, c.x);
            EXPECT_EQ(board.Get<WorldPosition>(c.x, 0).Value(), cell);
            EXPECT_EQ(board.VisualAt(c.x, 0)->GetTransform().Position(), cell);
            // Checked before each of the three hits, so the two steps down are proved silent and
            // the sound can only come from the last.
            EXPECT_TRUE(board.trace.sounds.empty());
            Hits(board).Blocker(c.x, 0);
        }
        EXPECT_TRUE(IsEmpty(board, c.x, 0));
        // Matches the list because each hit reports the kind it met: for the stone that is Stone3,
        // Stone2, Stone.
        EXPECT_EQ(board.trace.blockers, c.kinds);
        EXPECT_EQ(board.trace.sounds, std::vector<std::string>{c.sound});
    }
}

TEST(TileUtilsDestroyBlocker, JamBecomesATileOfALevelColourInItsCell) {
    InputBoard board("blocker_steps_4x2.json");
    const platform::Vec3 cell = board.Cells().TilePositions[size_t(board.Index(2, 0))];
    Hits(board).Blocker(2, 0);

    ASSERT_TRUE(board.Has<TileData>(2, 0));
    EXPECT_FALSE(board.Has<BlockerData>(2, 0));
    // The new colour is drawn at random, so the test asks only that it is one of the colours drawn
    // for this level.
    const auto& drawn = board.tilePools.RandomizedColors();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), board.Get<TileData>(2, 0).Type), drawn.end());
    EXPECT_EQ(board.Get<TilePosition>(2, 0).X, 2);
    EXPECT_EQ(board.Get<TilePosition>(2, 0).Y, 0);
    EXPECT_EQ(board.Get<WorldPosition>(2, 0).Value(), cell);
    EXPECT_NE(board.VisualAt(2, 0)->GetComponent<Tile>(), nullptr);
    EXPECT_EQ(board.VisualAt(2, 0)->GetTransform().Position(), cell);
    // The event names the blocker that broke, although a tile stands in the cell now.
    EXPECT_EQ(board.trace.blockers, std::vector{BlockerType::Jam});
    EXPECT_EQ(board.trace.sounds, std::vector<std::string>{"Jelly"});
}

TEST(TileUtilsDestroyBlocker, ABreakingBlockerLeavesTheFloorUnderIt) {
    InputBoard board("destruction_4x4.json");
    auto& slots = board.Cells().Slots;
    platform::GameObject* floor = board.tilePools.GetSlot(SlotType::Ice);
    // Puts an ice floor under the stone by hand. A hit on it would remove it, so finding the same
    // object afterwards shows it was not touched.
    slots[size_t(board.Index(1, 3))] = floor;
    Hits(board).Blocker(1, 3);
    EXPECT_TRUE(IsEmpty(board, 1, 3));
    EXPECT_EQ(board.SlotAt(1, 3), floor);
    EXPECT_TRUE(board.trace.slots.empty());
}

TEST(TileUtilsNeighbours, OrthogonalThenDiagonalCellsThatHoldAnEntity) {
    InputBoard board("blocker_steps_4x2.json");
    auto& tiles = board.Cells().TileEntities;
    // From (1,0): below, left, right; then the two lower diagonals (the hole at (2,1) is listed).
    EXPECT_EQ(TileUtils::GetNeighbours(1, tiles, 4, 2, false), (std::vector{5, 0, 2}));
    // The board is 4 wide: below 1 is 1 + 4 = 5, the sides are 0 and 2, the lower diagonals 4 and
    // 6. Above the top row there is nothing to list.
    EXPECT_EQ(TileUtils::GetNeighbours(1, tiles, 4, 2, true), (std::vector{5, 0, 2, 4, 6}));
    tiles[0] = Entity::Null();
    EXPECT_EQ(TileUtils::GetNeighbours(1, tiles, 4, 2, true), (std::vector{5, 2, 4, 6}))
        << "an empty cell is skipped";
    // Cell 7 is (3,1): above it 3, to its left 6, and 2 across the corner. The right side must not
    // wrap into another row.
    EXPECT_EQ(TileUtils::GetNeighbours(7, tiles, 4, 2, true), (std::vector{3, 6, 2}))
        << "corner of the board";
}

TEST(TileUtilsBoosters, APlainTileBecomesABoosterOnce) {
    InputBoard board("blocker_steps_4x2.json");
    auto& entities = board.world.Entities();
    platform::GameObject& tile = *board.VisualAt(3, 0);

    TileUtils::AddBoosterToTile(tile, BoosterType::Vertical, entities);
    ASSERT_TRUE(board.Has<BoosterData>(3, 0));
    EXPECT_EQ(board.Get<BoosterData>(3, 0).Type, BoosterType::Vertical);
    EXPECT_TRUE(tile.GetComponent<Tile>()->HasBooster());
    // A tile that has a booster keeps it; the second call changes nothing.
    TileUtils::AddBoosterToTile(tile, BoosterType::Star, entities);
    EXPECT_EQ(board.Get<BoosterData>(3, 0).Type, BoosterType::Vertical);

    TileUtils::AddBoosterToTile(*board.VisualAt(0, 0), BoosterType::Star, entities);
    EXPECT_FALSE(board.Has<BoosterData>(0, 0)) << "a blocker is no tile";

    platform::EntityCommandBuffer commands;
    platform::GameObject& other = *board.VisualAt(0, 1);
    // With a command buffer only the visual changes now. Until Playback the entity has no
    // BoosterData, so code that reads the data in between sees a plain tile.
    TileUtils::AddBoosterToTile(other, BoosterType::Cross, entities, commands);
    EXPECT_TRUE(other.GetComponent<Tile>()->HasBooster()) << "shown at once";
    EXPECT_FALSE(board.Has<BoosterData>(0, 1)) << "added on playback";
    commands.Playback(entities);
    EXPECT_EQ(board.Get<BoosterData>(0, 1).Type, BoosterType::Cross);
}

TEST(TileUtilsReplaceTile, NeedsTheOldCellAndLeavesBothVisualsOtherwise) {
    InputBoard board("blocker_steps_4x2.json");
    auto& entities = board.world.Entities();
    platform::GameObject& loose =
        board.tilePools.GetColorTile(ColorTileType::Color3);  // no WorldPosition yet
    platform::GameObject& other = board.tilePools.GetColorTile(ColorTileType::Color4);
    // Without a WorldPosition there is no cell to hand on, so the call returns null before either
    // visual is touched.
    EXPECT_TRUE(TileUtils::ReplaceTile(entities, EntityOf(loose), loose, other).IsNull());
    EXPECT_TRUE(loose.ActiveSelf());
    EXPECT_TRUE(other.ActiveSelf());

    platform::GameObject& old = *board.VisualAt(3, 0);
    // The new tile takes over the old one's place and its entity is returned. The call is not
    // handed the board arrays, so entering that entity in its cell is up to the caller.
    const Entity replaced = TileUtils::ReplaceTile(entities, board.EntityAt(3, 0), old, other);
    EXPECT_EQ(replaced, EntityOf(other));
    EXPECT_FALSE(old.ActiveSelf()) << "back in its pool";
    EXPECT_EQ(entities.GetComponentData<TilePosition>(replaced).X, 3);
}

}  // namespace
}  // namespace chainfall
