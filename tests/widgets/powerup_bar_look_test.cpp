// The powerup bar drawn with the painted art over a board, a bomb armed. With
// CHAINFALL_POWERUP_SHOTS set to a folder, the frame is also written there as armed_bomb.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "art/game_graphics.h"
#include "art/sprite_names.h"
#include "platform/render/png_writer.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/ui/graphics.h"
#include "widgets/powerup_bar_test_support.h"

namespace chainfall {
namespace {

using testing::PowerupBarScene;

TEST(PowerupBarLook, AnArmedBombShowsCountsLockMarksAndAReadableInstruction) {
    // The stock is given in the order crusher, bomb, swap, colour bomb. Arming takes one of the 12
    // bombs, so its bubble shows 11, and the empty swap shows a plus sign.
    PowerupBarScene scene({3, 12, 0, 1}, {"1234512", "2345123", "3451234", "4512345", "5123451", "1234512"},
                          0.5f);
    // The scene has already allowed all four tools. This second Initialize leaves the colour bomb
    // out, which locks it although one is in stock.
    LevelData level;
    level.IsCrusherAvailable = level.IsBombAvailable = level.IsSwapAvailable = true;
    scene.bar->Initialize(level);
    // The order -100 puts the sky behind the bar's canvas, which has order 0.
    platform::RectTransform& sky = UiBuilder::MakeCanvas(scene.rt.CurrentScene().CreateObject("Sky"), -100);
    UiBuilder::AddFullScreenImage(sky.Object(), "Sky", platform::Color::White()).sprite =
        platform::Engine::Current().sprites->Find(sprite_names::GameBackground);
    scene.TapBar("OnBomb");
    // Gives the overlay time to reach its full alpha, which is checked below.
    scene.RunSeconds(0.5f);

    EXPECT_EQ(scene.Button(PowerupType::Crusher).Shown(), "3");
    EXPECT_EQ(scene.Button(PowerupType::Bomb).Shown(), "11");
    EXPECT_EQ(scene.Button(PowerupType::Swap).Shown(), "+");
    EXPECT_TRUE(scene.Button(PowerupType::ColorBomb).IsLocked());
    EXPECT_NEAR(scene.bar->powerupText->color.a, 1, 1e-3);
    EXPECT_NEAR(scene.bar->powerupImage->color.a, PowerupBarWidget::OverlayAlpha, 1e-3);
    EXPECT_GE(scene.bar->powerupText->FontSize, 60) << "readable over the board";
    std::vector<platform::Image*> images;
    scene.bar->Object().GetComponentsInChildren(images);
    for (platform::Image* image : images) {
        // An image that is hidden or fully transparent may lack a sprite; one that is drawn may
        // not.
        const bool drawn = image->Object().ActiveInHierarchy() && image->color.a > 0;
        EXPECT_TRUE(!drawn || image->sprite) << image->Object().Name;
    }

    // The frame is drawn whether or not the folder is set, so a drawing error fails the test in an
    // ordinary run too.
    platform::Bitmap frame;
    std::string error;
    ASSERT_TRUE(GameGraphics::Of(scene.rt)->DrawOffscreen(scene.rt, frame, error)) << error;
    if (const char* folder = std::getenv("CHAINFALL_POWERUP_SHOTS")) {
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(platform::WritePng(std::string(folder) + "/armed_bomb.png", frame, error)) << error;
    }
}

}  // namespace
}  // namespace chainfall
