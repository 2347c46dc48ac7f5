/*
 * Builds boards from level records in a headless scene and checks what level creation leaves in
 * each cell: the entity, its components, the visible object and the floor object. The fixture
 * tests store a fixed colour draw, start level 1 and compare the finished board with one table of
 * expected cells. The other tests make their own scene for the edges: a system not yet
 * initialised, bonus moves, an unknown level, a short record and a second board. A creation event
 * needs one Step to be handled, so the checks follow a Step unless CreateLevel is called directly.
 */
#include <gtest/gtest.h>

#include <optional>

#include "pieces/slot.h"
#include "pieces/tile.h"
#include "platform/scene/game_object.h"
#include "systems/level_creation_support.h"

namespace chainfall {
namespace {

using testing::CreationScene;

// Hole and HoleImage both carry HoleSlotData, but a HoleImage also has a visible object and a
// position. A Hole is a bare entity, and Empty has no entity at all.
enum class Holds { Tile, Blocker, Collectible, Hole, HoleImage, Empty };

// An unset floor is itself a claim, that no floor object stands there, while an unset color on a
// tile only means that the colour isn't compared.
struct CellCase {
    int idx;
    Holds holds;
    std::optional<ColorTileType> color = {};  // for tiles
    VinesCageType overlay = VinesCageType::None;
    // Stated apart from the overlay because neither follows from the other: the Cage on cell 0 and
    // the Jelly on cell 9 are held, the Vines on cell 8 are not.
    bool held = false;                        // BlockerData Block on a tile
    std::optional<BlockerType> blocker = {};  // for blockers
    std::optional<SlotType> floor = {};       // floor object under the cell
};

// Fixture 1 (4 x 3), drawn colours Color4, Color2, Color3, Color1.
const CellCase kCells[] = {
    {.idx = 0,
     .holds = Holds::Tile,
     .color = ColorTileType::Color2,
     .overlay = VinesCageType::Cage,
     .held = true,
     .floor = SlotType::Ice_Cage},
    // RandomColor6: position 5 mod 4 = 1 of the draw
    {.idx = 1, .holds = Holds::Tile, .color = ColorTileType::Color2},
    {.idx = 2, .holds = Holds::Blocker, .blocker = BlockerType::Stone2},
    {.idx = 3, .holds = Holds::Collectible},
    {.idx = 4, .holds = Holds::Hole},   // its Ice is ignored
    {.idx = 5, .holds = Holds::Empty},  // its Ice2 is ignored
    {.idx = 6, .holds = Holds::HoleImage},
    {.idx = 7, .holds = Holds::Tile, .floor = SlotType::Jelly2},  // Random: any drawn colour; no overlay
    {.idx = 8, .holds = Holds::Tile, .color = ColorTileType::Color3, .overlay = VinesCageType::Vines},
    {.idx = 9,
     .holds = Holds::Tile,
     .color = ColorTileType::Color4,
     .overlay = VinesCageType::Jelly,
     .held = true},
    {.idx = 10, .holds = Holds::Blocker, .blocker = BlockerType::Wood},  // its Cage is ignored
    {.idx = 11, .holds = Holds::Tile, .color = ColorTileType::Color1, .floor = SlotType::Ice3},
};

class LevelCreationCells : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Start, which initialises the pools that hold the drawn colours; the
        // expected Color2 on cell 1 depends on this draw.
        scene.StoreDraw(
            {ColorTileType::Color4, ColorTileType::Color2, ColorTileType::Color3, ColorTileType::Color1});
        scene.Start(1);
    }
    CreationScene scene;
};

TEST_F(LevelCreationCells, EveryCellHoldsWhatItsRecordSays) {
    auto& entities = scene.Entities();
    const BoardCells& board = scene.Cells();
    ASSERT_EQ(board.Width, 4);
    ASSERT_EQ(board.Height, 3);
    // These are assertions because the loop below indexes the arrays up to 11 with no bounds check
    // of its own.
    for (const auto* list : {&board.TileGos, &board.Slots}) ASSERT_EQ(list->size(), 12u);
    ASSERT_EQ(board.TileEntities.size(), 12u);
    ASSERT_EQ(board.TilePositions.size(), 12u);

    for (const CellCase& c : kCells) {
        SCOPED_TRACE("cell " + std::to_string(c.idx));
        const platform::Entity e = scene.Cell(c.idx);
        platform::GameObject* go = board.TileGos[size_t(c.idx)];
        // The entity is null here, so the loop must move on before anything is read from it.
        if (c.holds == Holds::Empty) {
            EXPECT_TRUE(e.IsNull());
            EXPECT_EQ(go, nullptr);
            continue;
        }
        ASSERT_TRUE(entities.Exists(e));
        // A plain hole has neither object nor position, and the checks further down read both.
        if (c.holds == Holds::Hole) {
            EXPECT_EQ(go, nullptr);
            EXPECT_TRUE(entities.HasComponent<HoleSlotData>(e));
            EXPECT_FALSE(entities.HasComponent<TilePosition>(e));
            EXPECT_FALSE(entities.HasComponent<WorldPosition>(e));
            continue;
        }
        // A failure here ends the whole test, because the next lines dereference go.
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(EntityOf(*go), e);
        const TilePosition pos = entities.GetComponentData<TilePosition>(e);
        // Cells run row by row: index 7 on a board 4 wide gives X = 7 % 4 = 3 and Y = 7 / 4 = 1.
        EXPECT_EQ(pos.X, c.idx % 4);
        EXPECT_EQ(pos.Y, c.idx / 4);
        EXPECT_EQ(entities.GetComponentData<WorldPosition>(e).Value(), board.TilePositions[size_t(c.idx)]);
        EXPECT_EQ(go->GetTransform().Position(), board.TilePositions[size_t(c.idx)]);
        // Comparing presence with a condition tests both directions: a component must be there on
        // its own kind of cell and missing on the others.
        EXPECT_EQ(entities.HasComponent<HoleSlotData>(e), c.holds == Holds::HoleImage);
        EXPECT_EQ(entities.HasComponent<TileData>(e), c.holds == Holds::Tile);
        EXPECT_EQ(entities.HasComponent<CollectibleData>(e), c.holds == Holds::Collectible);

        if (c.holds == Holds::Tile) {
            const TileData data = entities.GetComponentData<TileData>(e);
            // Cell 7 leaves the colour unset; RandomCellsComeFromTheDraw covers it.
            if (c.color) {
                EXPECT_EQ(data.Type, *c.color);
            }
            EXPECT_EQ(data.VinesType, c.overlay);
            const Tile* tile = go->GetComponent<Tile>();
            ASSERT_NE(tile, nullptr);
            // The vines member has to be set for Cage and Jelly too, not only for Vines.
            EXPECT_EQ(tile->vines != nullptr, c.overlay != VinesCageType::None);
            EXPECT_EQ(entities.HasComponent<BlockerData>(e), c.held);
            if (c.held) {
                EXPECT_EQ(entities.GetComponentData<BlockerData>(e).Type, BlockerType::Block);
            }
        } else if (c.blocker) {
            // Reached for cells 2 and 10; the collectible and the hole image leave blocker unset.
            EXPECT_EQ(entities.GetComponentData<BlockerData>(e).Type, *c.blocker);
        }

        platform::GameObject* floor = board.Slots[size_t(c.idx)];
        EXPECT_EQ(floor != nullptr, c.floor.has_value());
        // The expectation above doesn't stop the test, so both sides are checked again before they
        // are dereferenced.
        if (floor && c.floor) {
            EXPECT_EQ(floor->GetComponent<Slot>()->Type, *c.floor);
            EXPECT_EQ(floor->GetTransform().Position(), board.TilePositions[size_t(c.idx)]);
        }
    }
}

TEST_F(LevelCreationCells, RandomCellsComeFromTheDraw) {
    const auto& drawn = scene.pools.RandomizedColors();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[1], ColorTileType::Color2);
    // Cell 7 may take any entry of the draw, so only membership can be asked for, not one colour.
    const ColorTileType random = scene.Entities().GetComponentData<TileData>(scene.Cell(7)).Type;
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), random), drawn.end());
}

// The table puts floor objects under cells 0, 7 and 11; only the first may carry BlockSlotData,
// and its tilePosition matches the cell index.
TEST_F(LevelCreationCells, OnlyTheIceUnderTheCagePinsItsCell) {
    auto& entities = scene.Entities();
    for (int idx = 0; idx < 12; ++idx) {
        platform::GameObject* floor = scene.Cells().Slots[size_t(idx)];
        if (!floor) continue;
        const platform::Entity e = EntityOf(*floor);
        EXPECT_EQ(entities.HasComponent<BlockSlotData>(e), idx == 0) << "cell " << idx;
        if (idx == 0) {
            EXPECT_EQ(entities.GetComponentData<BlockSlotData>(e).tilePosition, 0);
        }
    }
}

TEST_F(LevelCreationCells, EventIsConsumedAndMovesAreTheRecords) {
    EXPECT_EQ(scene.Entities().Count<CreateLevelEvent>(), 0u);
    // SetUp passes no bonus, so 18 is the record's own number.
    EXPECT_EQ(scene.Session().MovesLeft, 18);
    EXPECT_TRUE(scene.Session().HasJelly);
}

TEST(LevelCreation, StartsDisabledAndBuildsNothingBeforeInitialize) {
    CreationScene scene;
    EXPECT_FALSE(scene.system.Enabled);
    // Cells() goes through the session, so one has to exist for the checks below to read the
    // board.
    LevelSession::Start(scene.rt.GetWorld(), LevelData{});  // a session, but no Initialize
    scene.Entities().CreateEntity(CreateLevelEvent{1});
    scene.rt.Step();
    EXPECT_TRUE(scene.Cells().TileEntities.empty());
    EXPECT_EQ(scene.Entities().Count<CreateLevelEvent>(), 1u);
}

TEST(LevelCreation, TheMovesCounterStartsFromTheRecordPlusTheBonus) {
    CreationScene scene;
    scene.Start(1, 5);
    // The record's 18 moves plus the bonus of 5.
    EXPECT_EQ(scene.Session().AttemptMoves(), 23);
    EXPECT_EQ(scene.Session().MovesLeft, 23);
    // The creation sets the counter, not only the session's start.
    scene.Session().SetMovesLeft(0);
    // A second event for the same level has to bring the counter back from 0 to 23, bonus
    // included.
    scene.Entities().CreateEntity(CreateLevelEvent{1});
    scene.rt.Step();
    EXPECT_EQ(scene.Session().MovesLeft, 23);
}

TEST(LevelCreation, AnUnknownLevelBuildsNothingAndConsumesTheEvent) {
    CreationScene scene;
    scene.Start(1);
    // The event must be spent even though no board comes of it; left in the world, it would be met
    // again on the next frame.
    scene.Entities().CreateEntity(CreateLevelEvent{404});
    scene.rt.Step();
    EXPECT_EQ(scene.Entities().Count<CreateLevelEvent>(), 0u);
    EXPECT_EQ(scene.Cells().Width, 4);  // the board of level 1 stays
}

// A record cut short stops the walk at the first missing cell; the arrays keep their full size.
TEST(LevelCreation, AShortRecordStopsAtTheFirstMissingCell) {
    CreationScene scene;
    // Gives the system its session, pools and camera, which the direct CreateLevel call below does
    // not set up.
    scene.Start(1);
    // Declares 2 x 2 = 4 cells but records two, so indexes 0 and 1 are built while 2 and 3 stay
    // null.
    LevelData cut;
    cut.Width = 2;
    cut.Height = 2;
    cut.Name = "77";
    cut.Tiles = {LevelTileData{.ColorTileType = ColorTileType::Color2},
                 LevelTileData{.SlotType = SlotType::Ice}};
    scene.system.CreateLevel(cut);
    const BoardCells& board = scene.Cells();
    ASSERT_EQ(board.TileGos.size(), 4u);
    ASSERT_EQ(board.TilePositions.size(), 4u);
    ASSERT_EQ(board.Slots.size(), 4u);
    EXPECT_NE(board.TileGos[0], nullptr);
    EXPECT_NE(board.TileGos[1], nullptr);
    EXPECT_EQ(board.TileGos[2], nullptr);
    EXPECT_TRUE(board.TileEntities[3].IsNull());
    EXPECT_NE(board.Slots[1], nullptr);
}

// A new board replaces the old arrays; the old board's hole entities go with it.
TEST(LevelCreation, ANewBoardRetiresTheOldHoleEntities) {
    CreationScene scene;
    scene.Start(1);
    // Remembered before the second creation, because the new board replaces the array it is read
    // from.
    const platform::Entity hole = scene.Cell(4);
    ASSERT_TRUE(scene.Entities().Exists(hole));
    scene.Entities().CreateEntity(CreateLevelEvent{3});
    scene.rt.Step();
    EXPECT_FALSE(scene.Entities().Exists(hole));
    EXPECT_EQ(scene.Cells().TileEntities.size(), 81u);
}

}  // namespace
}  // namespace chainfall
