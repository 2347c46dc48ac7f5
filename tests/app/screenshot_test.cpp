// The game as drawn: a real level start with the painted art, drawn by the software renderer
// through the same code as the window, and looked at pixel by pixel.
#include "tools/screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/play_session.h"
#include "art/game_graphics.h"
#include "art/palette.h"
#include "board/board_data.h"
#include "board/level_session.h"
#include "platform/assets/asset_loader.h"
#include "platform/input/input.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "screens/game_screen.h"
#include "screens/gameplay_ui.h"

namespace chainfall {
namespace {

using platform::Vec2;

constexpr Vec2 Screen{540, 960};  // half the reference screen: quick to paint and draw
constexpr int FixtureLevel = 600;

struct Rgb {
    float r, g, b;
    float Luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
    float Hue() const {
        const float high = std::max({r, g, b}), low = std::min({r, g, b}), span = high - low;
        if (span <= 0) return 0;
        float h = high == r   ? std::fmod((g - b) / span, 6.f)
                  : high == g ? (b - r) / span + 2
                              : (r - g) / span + 4;
        h *= 60;
        return h < 0 ? h + 360 : h;
    }
};

Rgb At(const platform::Bitmap& frame, Vec2 point) {
    const int x = std::clamp(int(point.x), 0, frame.Width - 1),
              y = std::clamp(int(point.y), 0, frame.Height - 1);
    const uint8_t* p = frame.At(x, y);
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
}

float HueDistance(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// A 5 x 6 board whose left column is all holes; colours fixed, so the board has moves and
// never reshuffles.
nlohmann::json HoleColumnLevel() {
    nlohmann::json tiles = nlohmann::json::array();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 5; ++x) {
            if (x == 0)
                tiles.push_back({{"TileType", "Hole"}});
            else
                tiles.push_back({{"TileType", "Color"},
                                 {"ColorTileType", "Color" + std::to_string(1 + (x + y / 2) % 4)}});
        }
    return {{"Width", 5},
            {"Height", 6},
            {"Moves", 17},
            {"Star1Score", 100},
            {"Star2Score", 200},
            {"Star3Score", 300},
            {"Goals", {{{"Type", "CollectScores"}, {"Amount", 5000}}}},
            {"AvailableColors", {"Color1", "Color2", "Color3", "Color4"}},
            {"Tiles", tiles}};
}

class ScreenshotTest : public ::testing::Test {
protected:
    void Start(int level, const nlohmann::json* record = nullptr) {
        PlayOptions options;
        runtime = MakeGameRuntime(options, nullptr, std::make_unique<platform::HeadlessBackend>(Screen),
                                  Progress::InMemory);
        if (record) runtime->Assets().Provide("Levels/" + std::to_string(level), *record);
        std::ostringstream out;
        ASSERT_TRUE(StartLevel(*runtime, level, out)) << out.str();
        // The goals popup closes by itself; its fade must be over before the board is looked at.
        for (int frame = 0; frame < 60 * 30 && !BoardOpen(); ++frame) runtime->Step();
        ASSERT_TRUE(BoardOpen()) << "board input never opened";
        runtime->RunSeconds(1);
    }
    bool BoardOpen() {
        LevelSession* session = LevelSession::Of(runtime->GetWorld());
        if (!GameScreen::Current() || !session) return false;
        board = &session->Board;
        return !board->TileEntities.empty() && !session->Turn.InputLocked && !session->Turn.DialogOpen;
    }
    platform::Bitmap Frame() {
        platform::Bitmap frame;
        std::string error;
        EXPECT_TRUE(GameGraphics::Of(*runtime)->DrawOffscreen(*runtime, frame, error)) << error;
        return frame;
    }
    Vec2 CellCentre(int cell) const {
        return GameScreen::Current()->boardCamera->WorldToScreen(board->TilePositions[size_t(cell)]);
    }
    const TileData* TileAt(int cell) {
        return runtime->GetWorld().Entities().TryGetComponentData<TileData>(
            board->TileEntities[size_t(cell)]);
    }
    float PixelsPerUnit() const { return GameScreen::Current()->boardCamera->PixelsPerUnit(); }

    std::unique_ptr<platform::Runtime> runtime;
    BoardCells* board = nullptr;
};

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
    EXPECT_EQ(tiles, board->Width * board->Height);
}

TEST_F(ScreenshotTest, TheOutlineRunsAlongTheBoardAndNotThroughItsHoleColumn) {
    const nlohmann::json level = HoleColumnLevel();
    Start(FixtureLevel, &level);
    const platform::Bitmap frame = Frame();
    auto white = [](Rgb c) { return c.r > 0.93f && c.g > 0.93f && c.b > 0.93f; };
    const float half = board->spriteWidth / 2 * PixelsPerUnit();
    for (int y = 0; y < board->Height; ++y) {
        // The left side is traced along the second column's left edge.
        const Vec2 second = CellCentre(1 + y * board->Width);
        EXPECT_TRUE(white(At(frame, {second.x - half, second.y}))) << "row " << y << " left border";
        const Vec2 last = CellCentre(board->Width - 1 + y * board->Width);
        EXPECT_TRUE(white(At(frame, {last.x + half, last.y}))) << "row " << y << " right border";
        // The hole column, away from the border, has none of it.
        const Vec2 hole = CellCentre(y * board->Width);
        for (float dx = -0.6f * half; dx <= 0.6f * half; dx += 2)
            for (float dy = -0.6f * half; dy <= 0.6f * half; dy += 2)
                ASSERT_FALSE(white(At(frame, {hole.x + dx, hole.y + dy})))
                    << "row " << y << " inside the hole";
    }
    const Vec2 topLeft = CellCentre(1), bottomRight = CellCentre(board->Width * board->Height - 1);
    EXPECT_TRUE(white(At(frame, {(topLeft.x + bottomRight.x) / 2, topLeft.y - half}))) << "top border";
    EXPECT_TRUE(white(At(frame, {(topLeft.x + bottomRight.x) / 2, bottomRight.y + half}))) << "bottom border";
}

TEST_F(ScreenshotTest, TheMovesLabelShowsTheMovesInItsOwnColour) {
    const nlohmann::json level = HoleColumnLevel();
    Start(FixtureLevel, &level);
    platform::Text* label = GameplayUI::Instance ? GameplayUI::Instance->MoveLeftText : nullptr;
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Value, "17");
    const platform::Bitmap frame = Frame();
    const auto& rect = *label->Object().GetComponent<platform::RectTransform>();
    const platform::Rect r = rect.CanvasRect();
    const float scale = rect.GetCanvas()->ScaleFactor();
    int textPixels = 0;
    for (float x = r.x * scale; x < (r.x + r.width) * scale; ++x)
        for (float y = Screen.y - (r.y + r.height) * scale; y < Screen.y - r.y * scale; ++y) {
            const Rgb c = At(frame, {x, y});
            textPixels += std::fabs(c.r - label->color.r) < 0.1f && std::fabs(c.g - label->color.g) < 0.1f &&
                          std::fabs(c.b - label->color.b) < 0.1f;
        }
    EXPECT_GT(textPixels, 100) << "the digits are drawn inside the label";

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
    ASSERT_NE(TileAt(pressed)->Type, TileAt(other)->Type);
    runtime->GetInput().Press(CellCentre(pressed));
    runtime->Step();
    runtime->RunSeconds(0.2f);
    const platform::Bitmap during = Frame();
    const float bright = At(before, CellCentre(other)).Luminance(),
                greyed = At(during, CellCentre(other)).Luminance();
    EXPECT_LT(greyed, bright * 0.75f) << "the other colour is greyed while the finger is down";
    EXPECT_GT(At(during, CellCentre(pressed)).Luminance(), greyed * 1.2f) << "the pressed tile stays bright";
    runtime->GetInput().Release();
    runtime->RunSeconds(0.2f);
    EXPECT_NEAR(At(Frame(), CellCentre(other)).Luminance(), bright, 0.05f)
        << "bright again after the release";
}

TEST_F(ScreenshotTest, WriteScreenshotWritesAPictureOfTheScreen) {
    Start(1);
    const std::string file = ::testing::TempDir() + "chainfall_shot/level1.png";
    std::string error;
    ASSERT_TRUE(WriteScreenshot(*runtime, file, &error)) << error;
    std::FILE* png = std::fopen(file.c_str(), "rb");
    ASSERT_TRUE(png);
    unsigned char header[24] = {};
    EXPECT_EQ(std::fread(header, 1, sizeof header, png), sizeof header);
    std::fclose(png);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
    const auto big = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(big(16), int(Screen.x));
    EXPECT_EQ(big(20), int(Screen.y));

    EXPECT_FALSE(WriteScreenshot(*runtime, "/proc/no/such/folder/x.png", &error));
    EXPECT_NE(error.find("x.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace chainfall
