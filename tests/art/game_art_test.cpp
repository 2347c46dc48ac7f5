#include "art/game_art.h"

#include <gtest/gtest.h>

#include "art/sprite_catalog.h"

namespace chainfall {
namespace {

// The atlas is packed in the same order however many threads paint it, so every page and
// every sprite's place come out the same, byte for byte.
TEST(GameArt, PaintedOnManyThreadsTheAtlasIsTheSameAsOnOne) {
    const GameArt alone(0.25f, 1);
    for (unsigned threads : {2u, 5u}) {
        const GameArt shared(0.25f, threads);
        ASSERT_EQ(shared.Atlas().PageCount(), alone.Atlas().PageCount()) << threads;
        for (int page = 0; page < alone.Atlas().PageCount(); ++page) {
            const platform::Bitmap& a = alone.Atlas().PageBitmap(page);
            const platform::Bitmap& b = shared.Atlas().PageBitmap(page);
            EXPECT_EQ(a.Width, b.Width);
            EXPECT_EQ(a.Height, b.Height);
            EXPECT_TRUE(a.Pixels == b.Pixels) << "page " << page << " on " << threads << " threads";
        }
        for (const SpriteRecipe& recipe : SpriteCatalog::All()) {
            const platform::Sprite& a = *alone.Find(recipe.Name);
            const platform::Sprite& b = *shared.Find(recipe.Name);
            EXPECT_EQ(a.U0, b.U0) << recipe.Name;
            EXPECT_EQ(a.V0, b.V0) << recipe.Name;
            EXPECT_EQ(a.U1, b.U1) << recipe.Name;
            EXPECT_EQ(a.V1, b.V1) << recipe.Name;
            EXPECT_EQ(a.Size.x, b.Size.x) << recipe.Name;
            EXPECT_EQ(a.Size.y, b.Size.y) << recipe.Name;
        }
    }
}

}  // namespace
}  // namespace chainfall
