// A launch straight into a level paints the menus' pictures after the level opens.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/play_session.h"
#include "art/game_graphics.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"

namespace chainfall {
namespace {

// The level has its own pictures from its first frame; leaving it for Home, Home's first frame
// already has its backdrop and every other menu picture.
TEST(MenuArtLater, TheLevelAndThenHomeEachHaveTheirPicturesFromTheirFirstFrame) {
    PlayOptions options;
    options.menuArtLater = true;
    auto runtime = MakeGameRuntime(options, nullptr,
                                   std::make_unique<platform::HeadlessBackend>(platform::Vec2{540, 960}),
                                   Progress::InMemory);
    std::ostringstream out;
    ASSERT_TRUE(StartLevel(*runtime, 1, out)) << out.str();
    runtime->Step();
    ASSERT_EQ(runtime->CurrentScene().Name(), "Game");
    const GameArt& art = GameGraphics::Of(*runtime)->Art();
    for (const char* level : {"game_bg", "hud_plate", "tile_Color1", "cell_bg_light", "selection_line"})
        EXPECT_TRUE(art.Atlas().HasPixels(level)) << level;

    StartHome(*runtime);
    for (int frame = 0; frame < 600 && runtime->CurrentScene().Name() != "Home"; ++frame) runtime->Step();
    ASSERT_EQ(runtime->CurrentScene().Name(), "Home");
    EXPECT_FALSE(art.MenuArtPending());
    for (const char* menu :
         {"home_bg", "maps_bg", "map_island_0", "map_island_soon", "promo_panel", "promo_card"})
        EXPECT_TRUE(art.Atlas().HasPixels(menu)) << menu;
}

}  // namespace
}  // namespace chainfall
