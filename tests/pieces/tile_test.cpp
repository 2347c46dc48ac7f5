/*
 * Checks how a pooled Tile shows boosters and vine overlays, and that nothing of either survives a
 * trip through the pool. The fixture starts a headless runtime and builds the tile pools in its
 * current scene; each test takes Color2 tiles from there and inspects their marker objects.
 * Overlays come from the same pools and are handed to the tile, and the reuse test also follows
 * the tile's entity across its return.
 */
#include "pieces/tile.h"

#include <gtest/gtest.h>

#include <memory>

#include "board/board_data.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "pools/board_pools_setup.h"
#include "pools/object_pool.h"
#include "pools/tile_pools.h"

namespace chainfall {
namespace {

class TileTest : public ::testing::Test {
protected:
    Tile& TakeTile() { return *pools.GetColorTile(ColorTileType::Color2).GetComponent<Tile>(); }
    static bool Shown(const platform::GameObject* marker) { return marker && marker->ActiveInHierarchy(); }

    // Must be declared before pools, which is built from this runtime's scene; members are
    // initialised in declaration order.
    platform::Runtime rt{std::make_unique<platform::HeadlessBackend>(), {}};
    TilePools& pools = CreateTilePools(rt.CurrentScene());
};

struct ArrowCase {
    BoosterType type;
    bool horizontal, vertical, diagonalLeft, diagonalRight;
};

TEST_F(TileTest, AddBoosterShowsTheMarkerAndTheArrowsOfItsType) {
    const ArrowCase cases[] = {
        {BoosterType::Horizontal, true, false, false, false},
        {BoosterType::Vertical, false, true, false, false},
        {BoosterType::DiagonalLeft, false, false, true, false},
        {BoosterType::DiagonalRight, false, false, false, true},
        {BoosterType::Cross, true, true, false, false},
        {BoosterType::Star, true, true, true, true},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)));
        // Earlier tiles are not returned, so each case gets a tile that carries no booster yet.
        Tile& tile = TakeTile();
        ASSERT_TRUE(tile.AddBooster(c.type));
        EXPECT_TRUE(Shown(tile.booster));
        EXPECT_EQ(Shown(tile.horizontalArrows), c.horizontal);
        EXPECT_EQ(Shown(tile.verticalArrows), c.vertical);
        EXPECT_EQ(Shown(tile.diagonalLeftArrows), c.diagonalLeft);
        EXPECT_EQ(Shown(tile.diagonalRightArrows), c.diagonalRight);
    }
}

TEST_F(TileTest, ATileCarriesOneBoosterAtMost) {
    Tile& tile = TakeTile();
    // Normal counts as no booster: the call is refused and the marker stays hidden, so a real
    // booster can still be added next.
    EXPECT_FALSE(tile.AddBooster(BoosterType::Normal));
    EXPECT_FALSE(Shown(tile.booster));
    ASSERT_TRUE(tile.AddBooster(BoosterType::Vertical));
    EXPECT_FALSE(tile.AddBooster(BoosterType::Star));
    EXPECT_FALSE(tile.AddBooster(BoosterType::Vertical));
    EXPECT_TRUE(Shown(tile.verticalArrows));  // unchanged by the refused calls
    EXPECT_FALSE(Shown(tile.horizontalArrows));
    tile.RemoveBooster();
    EXPECT_FALSE(Shown(tile.booster));
    EXPECT_TRUE(tile.AddBooster(BoosterType::Horizontal));
}

TEST_F(TileTest, OnVinesKeepsOneOverlay) {
    Tile& tile = TakeTile();
    tile.OnVines(pools.GetCageUI());
    platform::GameObject* cage = tile.vines;
    ASSERT_NE(cage, nullptr);
    EXPECT_EQ(cage->Parent(), &tile.Object());
    tile.OnVines(pools.GetJellyUI());
    // The old pointer can still be read because a destroyed object is freed at the end of the
    // frame, and no Step has run since.
    EXPECT_TRUE(cage->IsDestroyed());
    EXPECT_NE(tile.vines, cage);
    tile.DestroyVines();
    EXPECT_EQ(tile.vines, nullptr);
    tile.DestroyVines();  // nothing left to destroy
}

// A tile given back and taken again shows nothing of its past and has a fresh entity.
TEST_F(TileTest, ATileTakenAgainFromItsPoolLooksNew) {
    auto& entities = rt.GetWorld().Entities();
    Tile& tile = TakeTile();
    const platform::Entity before = tile.GetEntity();
    entities.SetComponentData(before, TileData{ColorTileType::Color2, VinesCageType::Cage});
    tile.AddBooster(BoosterType::Star);
    tile.OnVines(pools.GetCageUI());
    platform::GameObject* overlay = tile.vines;
    tile.GetTransform().LocalScale = {1.4f, 1.4f, 1};

    ASSERT_TRUE(ObjectPool::ReturnToPool(tile.Object()));
    EXPECT_FALSE(entities.Exists(before));
    // Has to come before Step, after which overlay points to freed memory.
    EXPECT_TRUE(overlay->IsDestroyed());
    rt.Step();  // the overlay is freed at the end of the frame

    Tile* again = nullptr;
    // Only the same object can show leftovers, so tiles are taken until it comes back; the limit
    // of 16 turns a miss into a failed assertion below instead of an endless loop.
    for (int i = 0; i < 16 && again != &tile; ++i) again = &TakeTile();  // the idle stack gives it back first
    ASSERT_EQ(again, &tile);
    EXPECT_FALSE(Shown(tile.booster));
    EXPECT_EQ(tile.vines, nullptr);
    EXPECT_EQ(tile.GetTransform().LocalScale, (platform::Vec3{1, 1, 1}));
    // An overlay still attached would appear here as a child with another name.
    for (const auto& child : tile.Object().Children()) EXPECT_EQ(child->Name, "Booster");
    const platform::Entity after = tile.GetEntity();
    ASSERT_TRUE(entities.Exists(after));
    // Cage was written to the old entity above, so None shows that the data was set anew.
    EXPECT_EQ(entities.GetComponentData<TileData>(after).VinesType, VinesCageType::None);
    EXPECT_EQ(entities.GetComponentData<TileData>(after).Type, ColorTileType::Color2);
}

}  // namespace
}  // namespace chainfall
