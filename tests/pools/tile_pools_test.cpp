/*
 * Checks how the tile pools serve pieces by kind and how they settle the random colours of a
 * level. The draw is a list of colours kept in the preferences: Initialize uses a stored one or
 * makes and stores its own from the level's colours, GetRandomColorTile picks from it, and Take
 * reads and deletes it. The tests therefore set the preferences before they initialize the pools.
 * Damaged preferences, missing kinds and doubled entries are covered as well.
 */
#include "pools/tile_pools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "board/board_data.h"
#include "board/level_data.h"
#include "pieces/blocker.h"
#include "pieces/slot.h"
#include "pieces/tile.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "pools/board_pools_setup.h"
#include "pools/board_templates.h"
#include "pools/color_draw.h"
#include "pools/object_pool.h"
#include "pools/tile_sprite_list.h"

namespace chainfall {
namespace {

using C = ColorTileType;

class TilePoolsTest : public ::testing::Test {
protected:
    // The colour is read from the tile's entity data, not from the game object, so a tile needs
    // its entity before this is called.
    ColorTileType ColorOf(platform::GameObject& tile) {
        return rt.GetWorld().Entities().GetComponentData<TileData>(EntityOf(tile)).Type;
    }
    LevelData Level(std::vector<ColorTileType> colors) {
        LevelData level;
        level.AvailableColors = std::move(colors);
        return level;
    }
    platform::Preferences& Prefs() { return rt.Prefs(); }

    platform::Runtime rt{std::make_unique<platform::HeadlessBackend>(), {}};
    // Built from rt's scene, so it must stay below rt in the declaration order.
    TilePools& pools = CreateTilePools(rt.CurrentScene());
};

TEST_F(TilePoolsTest, RandomColorNIsPositionNOfTheDrawModuloItsLength) {
    // The stored order differs from the order in the level below, so the results show which of the
    // two lists is followed.
    ColorDraw::Store(Prefs(), {C::Color5, C::Color3, C::Color1});
    pools.Initialize(Level({C::Color1, C::Color3, C::Color5}));
    EXPECT_EQ(ColorOf(pools.GetRandomColorTile(RandomColorTileType::RandomColor1)), C::Color5);
    EXPECT_EQ(ColorOf(pools.GetRandomColorTile(RandomColorTileType::RandomColor5)), C::Color3);  // 4 mod 3
    // RandomColor6 is position 5, and 5 mod 3 = 2 gives the third colour of the draw.
    EXPECT_EQ(ColorOf(pools.GetRandomColorTile(RandomColorTileType::RandomColor6)), C::Color1);
    // Without a position the pick is random, so the test can only demand that it stays within the
    // draw.
    for (int i = 0; i < 20; ++i) {
        const ColorTileType c = ColorOf(pools.GetRandomColorTile());
        EXPECT_TRUE(c == C::Color5 || c == C::Color3 || c == C::Color1);
    }
}

TEST_F(TilePoolsTest, WithoutAStoredDrawThePoolsDrawAndStoreOne) {
    ASSERT_FALSE(ColorDraw::IsStored(Prefs()));
    pools.Initialize(Level({C::Color2, C::Color4, C::Color6, C::Color1}));
    const auto stored = ColorDraw::Read(Prefs());
    EXPECT_EQ(stored, pools.RandomizedColors());
    ASSERT_EQ(stored.size(), 4u);
    const std::vector<ColorTileType> listed = {C::Color2, C::Color4, C::Color6, C::Color1};
    // The order is left to chance; what must hold is that the level's four colours appear once
    // each, with none lost or repeated.
    EXPECT_TRUE(std::is_permutation(stored.begin(), stored.end(), listed.begin(), listed.end()));
    EXPECT_EQ(pools.RandomizedColorTilePools().size(), 4u);
}

// The goals popup reads the draw and deletes it, so the next attempt (a restart) draws anew.
TEST_F(TilePoolsTest, TheGoalsPopupTakesTheDrawAndARestartDrawsAgain) {
    ColorDraw::Store(Prefs(), {C::Color3, C::Color2});
    pools.Initialize(Level({C::Color2, C::Color3}));
    EXPECT_EQ(ColorDraw::Take(Prefs()), (std::vector<ColorTileType>{C::Color3, C::Color2}));
    // Take has to remove the count and the two indexed entries, or a later draw could mix with
    // remains of this one.
    EXPECT_FALSE(Prefs().HasKey("num_available_colors"));
    EXPECT_FALSE(Prefs().HasKey("available_colors_0"));
    EXPECT_FALSE(Prefs().HasKey("available_colors_1"));

    // A restart reloads the scene: new pools, and no start popup in between.
    TilePools& fresh = CreateTilePools(rt.CurrentScene());
    // With the old draw taken, the new pools must fall back on their level. A single colour makes
    // the outcome of the random draw certain.
    fresh.Initialize(Level({C::Color6}));
    EXPECT_EQ(fresh.RandomizedColors(), std::vector<ColorTileType>{C::Color6});
    EXPECT_TRUE(ColorDraw::IsStored(Prefs()));
}

TEST_F(TilePoolsTest, TakingAnEmptyDrawDeletesOnlyTheCount) {
    Prefs().SetInt("num_available_colors", 0);
    // Entry keys are deleted up to the stored count. With a count of 0 no index is visited, so
    // this entry survives.
    Prefs().SetInt("available_colors_0", 2);
    EXPECT_TRUE(ColorDraw::Take(Prefs()).empty());
    EXPECT_FALSE(Prefs().HasKey("num_available_colors"));
    EXPECT_TRUE(Prefs().HasKey("available_colors_0"));
}

TEST_F(TilePoolsTest, AStoredValueThatIsNoColourIsLeftOut) {
    Prefs().SetInt("num_available_colors", 2);
    // 9 matches no colour and is skipped, while 1 is Color2. Two stored entries thus give a draw
    // of one, and the level's own colours happen to match it.
    Prefs().SetInt("available_colors_0", 9);
    Prefs().SetInt("available_colors_1", 1);
    pools.Initialize(Level({C::Color2}));
    EXPECT_EQ(pools.RandomizedColors(), std::vector<ColorTileType>{C::Color2});
}

TEST_F(TilePoolsTest, AStoredCountOutOfRangeReadsABoundedDraw) {
    // A damaged count of 2147483647 once looped through billions of store reads.
    for (const int count : {2147483647, -5}) {
        Prefs().SetInt("num_available_colors", count);
        // This entry is valid on its own, so an empty result shows that the count alone is enough
        // to reject the draw. The count key must still be deleted.
        Prefs().SetInt("available_colors_0", 3);
        const auto draw = ColorDraw::Take(Prefs());
        EXPECT_TRUE(draw.empty()) << count;
        EXPECT_FALSE(Prefs().HasKey("num_available_colors"));
    }
}

TEST_F(TilePoolsTest, RandomTilesWithoutADrawAreAConfigurationError) {
    // No stored draw and no colours in the level leave nothing to pick from, and a position modulo
    // zero has no result, so both overloads must throw.
    pools.Initialize(Level({}));
    EXPECT_THROW(pools.GetRandomColorTile(), std::logic_error);
    EXPECT_THROW(pools.GetRandomColorTile(RandomColorTileType::RandomColor1), std::logic_error);
}

TEST_F(TilePoolsTest, KindsComeFromTheirOwnPools) {
    pools.Initialize(Level({C::Color1}));
    EXPECT_EQ(pools.GetBlocker(BlockerType::Wood2).GetComponent<Blocker>()->Type, BlockerType::Wood2);
    EXPECT_EQ(pools.GetSlot(SlotType::Ice2)->GetComponent<Slot>()->Type, SlotType::Ice2);
    EXPECT_EQ(ColorOf(pools.GetColorTile(C::Color6)), C::Color6);
    EXPECT_EQ(pools.GetSlot(SlotType::Normal), nullptr);
    EXPECT_EQ(pools.GetSlot(SlotType::Cage), nullptr);  // drawn by its overlay only
    // GetBlocker returns a reference and cannot report a missing pool as null the way GetSlot
    // does, so it throws.
    EXPECT_THROW(pools.GetBlocker(BlockerType::Block), std::out_of_range);
}

// Two entries for one colour: the first entry's pool serves it.
TEST_F(TilePoolsTest, TheFirstEntryOfAKindWins) {
    platform::GameObject& root = rt.CurrentScene().CreateObject("Pools");
    // The root stays inactive until both entries are listed, so the components do not become
    // active with a half-filled list.
    root.SetActive(false);
    auto& custom = root.AddComponent<TilePools>();
    auto& first = root.CreateChild("A").AddComponent<ObjectPool>(BoardTemplates::ColorTile(C::Color2), 0);
    auto& second = root.CreateChild("B").AddComponent<ObjectPool>(BoardTemplates::ColorTile(C::Color2), 0);
    custom._colorTilePools = {{C::Color2, &first}, {C::Color2, &second}};
    root.SetActive(true);
    platform::GameObject& tile = custom.GetColorTile(C::Color2);
    // Instances are children of the pool that made them, so the parent tells which of the two
    // entries was used.
    EXPECT_EQ(tile.Parent(), &first.Object());
}

TEST_F(TilePoolsTest, InitializeFillsTheBoardPoolsButNotTheHoleImages) {
    pools.Initialize(Level({C::Color1}));
    EXPECT_EQ(pools._colorTilePools[0].pool->IdleCount(), 16u);
    EXPECT_EQ(pools.lightBackgroundTilePool->IdleCount(), 41u);
    // The hole image pool has to start empty even after Initialize; its first child appears with
    // the first request.
    EXPECT_EQ(pools.holeImageTilePool->IdleCount(), 0u);
    pools.GetHoleImage();  // made on demand
    EXPECT_EQ(pools.holeImageTilePool->Object().Children().size(), 1u);
}

TEST_F(TilePoolsTest, TheSpriteListHasARecordForEveryKind) {
    TileSpriteList& sprites = CreateTileSpriteList(rt.CurrentScene());
    EXPECT_NO_THROW(sprites.GetColorTileSpr(C::Color6));
    EXPECT_NO_THROW(sprites.GetSlotSpr(SlotType::Ice_Jelly3));
    EXPECT_NO_THROW(sprites.GetBlockerSpr(BlockerType::Jam));
    EXPECT_NO_THROW(sprites.GetCollectibleTileSpr(CollectibleType::Donut));
    // A list without records throws on a lookup, which is what gives the checks above their
    // meaning: a kind lacking a record would fail them.
    TileSpriteList empty;
    EXPECT_THROW(empty.GetSlotSpr(SlotType::Ice), std::out_of_range);
}

}  // namespace
}  // namespace chainfall
