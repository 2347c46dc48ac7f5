// What the board shows of its pieces, looked at in the drawn frame.
#include <gtest/gtest.h>

#include <array>

#include "app/screenshot_fixture.h"
#include "art/palette.h"
#include "platform/ecs/world.h"
#include "systems/tile_utils.h"

namespace chainfall::test {
namespace {

// A booster joins chains by its colour, so every kind keeps the tile's colour at its centre.
TEST_F(ScreenshotTest, EveryBoosterShowsItsTileColourUnderItsMark) {
    Start(1);
    constexpr std::array kinds = {BoosterType::Horizontal,   BoosterType::Vertical,
                                  BoosterType::DiagonalLeft, BoosterType::DiagonalRight,
                                  BoosterType::Cross,        BoosterType::Star};
    platform::EntityManager& entities = runtime->GetWorld().Entities();
    for (size_t i = 0; i < kinds.size(); ++i)
        TileUtils::AddBoosterToTile(*board->TileGos[i], kinds[i], entities);
    runtime->Step();
    const platform::Bitmap frame = Frame();
    for (size_t i = 0; i < kinds.size(); ++i) {
        const TileData* tile = TileAt(int(i));
        ASSERT_TRUE(tile);
        const platform::Color colour = Palette::Tiles[size_t(tile->Type)];
        const Rgb palette{colour.r, colour.g, colour.b};
        const Vec2 centre = CellCentre(int(i));
        // The centre and a little around it: the mark may pass near, not over, the middle.
        int coloured = 0;
        for (float dx : {-3.f, 0.f, 3.f})
            for (float dy : {-3.f, 0.f, 3.f})
                coloured += HueDistance(At(frame, {centre.x + dx, centre.y + dy}).Hue(), palette.Hue()) < 15;
        EXPECT_GE(coloured, 8) << "booster kind " << int(kinds[i]) << " on colour " << int(tile->Type);
    }
}

}  // namespace
}  // namespace chainfall::test
