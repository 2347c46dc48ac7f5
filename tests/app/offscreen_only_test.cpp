#include <gtest/gtest.h>

#include <string>

#include "app/screenshot_fixture.h"
#include "art/game_graphics.h"

namespace chainfall::test {
namespace {

// A run that only draws off screen frees the art's pages and the fonts' pages once they are
// textures: it draws the very same picture, again and again, and refuses another size with a
// reason instead of drawing without its art.
TEST_F(ScreenshotTest, ArtFreedOnceDrawnOffscreenDrawsTheSameAndRefusesAnotherSize) {
    Start(1);
    const platform::Bitmap kept = Frame();
    GameGraphics& graphics = *GameGraphics::Of(*runtime);
    graphics.DrawOnlyOffscreen();
    const platform::Bitmap freed = Frame();
    const platform::SpriteAtlas& atlas = graphics.Art().Atlas();
    for (int page = 0; page < atlas.PageCount(); ++page)
        EXPECT_EQ(atlas.PageBitmap(page).Pixels.capacity(), 0u) << "page " << page;
    EXPECT_EQ(graphics.Fonts().Regular->PageBitmap().Pixels.capacity(), 0u);
    EXPECT_TRUE(freed.Pixels == kept.Pixels);
    EXPECT_TRUE(Frame().Pixels == kept.Pixels);

    runtime->GetEngine().screenSize = {270, 480};
    platform::Bitmap other;
    std::string error;
    EXPECT_FALSE(graphics.DrawOffscreen(*runtime, other, error));
    EXPECT_NE(error.find("540 x 960"), std::string::npos) << error;
    runtime->GetEngine().screenSize = Screen;
}

}  // namespace
}  // namespace chainfall::test
