// The game as drawn: a real level start with the painted art, drawn by the software renderer
// through the same code as the window, and looked at pixel by pixel.
#include "tools/screenshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/screenshot_fixture.h"
#include "art/palette.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "screens/gameplay_ui.h"

namespace chainfall::test {
namespace {

// Comparing hue alone leaves brightness and saturation free to vary with the painted shading.
TEST_F(ScreenshotTest, EveryTileCentreShowsItsColourFromThePalette) {
    Start(1);
    const platform::Bitmap frame = Frame();
    int tiles = 0;
    for (int cell = 0; cell < board->Width * board->Height; ++cell) {
        const TileData* tile = TileAt(cell);
        if (!tile) continue;
        ++tiles;
        const Rgb seen = At(frame, CellCentre(cell));
        const Rgb palette{Palette::Tiles[size_t(tile->Type)].r, Palette::Tiles[size_t(tile->Type)].g,
                          Palette::Tiles[size_t(tile->Type)].b};
        EXPECT_LT(HueDistance(seen.Hue(), palette.Hue()), 15.f)
            << "cell " << cell << " colour " << int(tile->Type) << ": hue " << seen.Hue() << ", palette "
            << palette.Hue();
    }
    // Cells without a tile are skipped above, so this count keeps an empty or half-filled board
    // from passing.
    EXPECT_EQ(tiles, board->Width * board->Height);
}

TEST_F(ScreenshotTest, TheOutlineRunsAlongTheBoardAndNotThroughItsHoleColumn) {
    const nlohmann::json level = HoleColumnLevel();
    Start(FixtureLevel, &level);
    const platform::Bitmap frame = Frame();
    // Near white in all three channels: each must be at least 238 of 255, as 0.93 * 255 is 237.15.
    auto white = [](Rgb c) { return c.r > 0.93f && c.g > 0.93f && c.b > 0.93f; };
    // Half a cell in frame pixels: the sprite width is in board units, and the camera's scale
    // converts it. Added to a cell centre, it lands on the cell's edge.
    const float half = board->spriteWidth / 2 * PixelsPerUnit();
    for (int y = 0; y < board->Height; ++y) {
        // The left side is traced along the second column's left edge.
        const Vec2 second = CellCentre(1 + y * board->Width);
        EXPECT_TRUE(white(At(frame, {second.x - half, second.y}))) << "row " << y << " left border";
        const Vec2 last = CellCentre(board->Width - 1 + y * board->Width);
        EXPECT_TRUE(white(At(frame, {last.x + half, last.y}))) << "row " << y << " right border";
        // The hole column, away from the border, has none of it.
        const Vec2 hole = CellCentre(y * board->Width);
        // Samples every second pixel of a square reaching 0.6 of the way from the centre to the
        // edges. ASSERT ends the test at the first white pixel, where EXPECT could print hundreds
        // of failures.
        for (float dx = -0.6f * half; dx <= 0.6f * half; dx += 2)
            for (float dy = -0.6f * half; dy <= 0.6f * half; dy += 2)
                ASSERT_FALSE(white(At(frame, {hole.x + dx, hole.y + dy})))
                    << "row " << y << " inside the hole";
    }
    // Cell 1 opens the second column, so the points between these two centres lie over playable
    // columns. With columns 1 and 4 as ends, the middle falls at 2.5, on the seam between columns
    // 2 and 3.
    const Vec2 topLeft = CellCentre(1), bottomRight = CellCentre(board->Width * board->Height - 1);
    EXPECT_TRUE(white(At(frame, {(topLeft.x + bottomRight.x) / 2, topLeft.y - half}))) << "top border";
    EXPECT_TRUE(white(At(frame, {(topLeft.x + bottomRight.x) / 2, bottomRight.y + half}))) << "bottom border";
}

TEST_F(ScreenshotTest, TheMovesLabelShowsTheMovesInItsOwnColour) {
    const nlohmann::json level = HoleColumnLevel();
    Start(FixtureLevel, &level);
    platform::Text* label = GameplayUI::Instance ? GameplayUI::Instance->MoveLeftText : nullptr;
    ASSERT_TRUE(label);
    // 17 is the Moves value of the level record.
    EXPECT_EQ(label->Value, "17");
    const platform::Bitmap frame = Frame();
    const auto& rect = *label->Object().GetComponent<platform::RectTransform>();
    // The canvas rectangle counts y upward from the bottom in canvas units, while the frame counts
    // y downward in pixels. So x is only scaled, but y is also flipped. At a scale of 0.5, a label
    // at y 1000 with height 100 covers frame rows 960 - 550 = 410 to 960 - 500 = 460.
    const platform::Rect r = rect.CanvasRect();
    const float scale = rect.GetCanvas()->ScaleFactor();
    int textPixels = 0;
    for (float x = r.x * scale; x < (r.x + r.width) * scale; ++x)
        for (float y = Screen.y - (r.y + r.height) * scale; y < Screen.y - r.y * scale; ++y) {
            const Rgb c = At(frame, {x, y});
            // Adds 1 for each pixel whose three channels all lie within 0.1 of the label's colour,
            // so slightly blended pixels count too.
            textPixels += std::fabs(c.r - label->color.r) < 0.1f && std::fabs(c.g - label->color.g) < 0.1f &&
                          std::fabs(c.b - label->color.b) < 0.1f;
        }
    EXPECT_GT(textPixels, 100) << "the digits are drawn inside the label";

    // The same count over the same area with the text gone is the control: a background in the
    // label's colour would also have passed the first check. Fewer than a tenth of the matches may
    // remain.
    label->Value.clear();
    const platform::Bitmap empty = Frame();
    int left = 0;
    for (float x = r.x * scale; x < (r.x + r.width) * scale; ++x)
        for (float y = Screen.y - (r.y + r.height) * scale; y < Screen.y - r.y * scale; ++y) {
            const Rgb c = At(empty, {x, y});
            left += std::fabs(c.r - label->color.r) < 0.1f && std::fabs(c.g - label->color.g) < 0.1f &&
                    std::fabs(c.b - label->color.b) < 0.1f;
        }
    EXPECT_LT(left, textPixels / 10) << "those pixels were the text's";
}

TEST_F(ScreenshotTest, ADragGreysTheTilesItCannotReach) {
    const nlohmann::json level = HoleColumnLevel();
    Start(FixtureLevel, &level);
    const platform::Bitmap before = Frame();
    const int pressed = 1, other = 2;  // (1, 0) and (2, 0): two colours
    // The test needs two different colours to mean anything; the record gives Color2 at cell 1 and
    // Color3 at cell 2.
    ASSERT_NE(TileAt(pressed)->Type, TileAt(other)->Type);
    runtime->GetInput().Press(CellCentre(pressed));
    runtime->Step();
    // Gives a gradual change time to show before the picture is taken; the release below gets the
    // same 0.2 seconds.
    runtime->RunSeconds(0.2f);
    const platform::Bitmap during = Frame();
    const float bright = At(before, CellCentre(other)).Luminance(),
                greyed = At(during, CellCentre(other)).Luminance();
    EXPECT_LT(greyed, bright * 0.75f) << "the other colour is greyed while the finger is down";
    // Compared with the greyed tile in the same frame, which rules out that the whole board simply
    // went darker.
    EXPECT_GT(At(during, CellCentre(pressed)).Luminance(), greyed * 1.2f) << "the pressed tile stays bright";
    runtime->GetInput().Release();
    runtime->RunSeconds(0.2f);
    EXPECT_NEAR(At(Frame(), CellCentre(other)).Luminance(), bright, 0.05f)
        << "bright again after the release";
}

TEST_F(ScreenshotTest, WriteScreenshotWritesAPictureOfTheScreen) {
    Start(1);
    std::filesystem::create_directories(::testing::TempDir() + "chainfall_shot");
    const std::string file = ::testing::TempDir() + "chainfall_shot/level1.png";
    std::string error;
    ASSERT_TRUE(WriteScreenshot(*runtime, file, &error)) << error;
    std::FILE* png = std::fopen(file.c_str(), "rb");
    ASSERT_TRUE(png);
    // A PNG opens with an 8-byte signature whose bytes 1 to 3 spell its name, then the header
    // chunk's length and type. Width follows at byte 16 and height at byte 20, so 24 bytes are
    // enough.
    unsigned char header[24] = {};
    EXPECT_EQ(std::fread(header, 1, sizeof header, png), sizeof header);
    std::fclose(png);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
    // PNG stores integers with the highest byte first: a width of 540 is the bytes 0, 0, 2, 28,
    // and 2 * 256 + 28 = 540.
    const auto big = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(big(16), int(Screen.x));
    EXPECT_EQ(big(20), int(Screen.y));

    // Ordinary folders cannot be made under /proc, so this write fails whatever rights the test
    // runs with. The message has to name the file.
    EXPECT_FALSE(WriteScreenshot(*runtime, "/proc/no/such/folder/x.png", &error));
    EXPECT_NE(error.find("x.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace chainfall::test
