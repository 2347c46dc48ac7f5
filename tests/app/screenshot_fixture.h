/*
 * Starts a level on a headless runtime, steps it until the board takes input, and lets a test read
 * colours from the drawn frame. Start has to come first: it creates the runtime, and its wait
 * through BoardOpen sets the board pointer that CellCentre and TileAt use. Frame then draws the
 * current state into a bitmap, and At reads that bitmap at the screen points CellCentre gives.
 */
#pragma once

// A real level start with the painted art, drawn by the software renderer through the same
// code as the window, and the helpers to look at its pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/play_session.h"
#include "art/game_graphics.h"
#include "board/board_data.h"
#include "board/level_session.h"
#include "platform/assets/asset_loader.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/camera.h"
#include "screens/game_screen.h"

namespace chainfall::test {

using platform::Vec2;

inline constexpr Vec2 Screen{540, 960};  // half the reference screen: quick to paint and draw
inline constexpr int FixtureLevel = 600;

struct Rgb {
    float r, g, b;
    float Luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
    // Hue in degrees, chosen by the largest channel; a grey has none and gives 0. For (1, 0, 0.5)
    // the red case gives (0 - 0.5) / 1 = -0.5, times 60 is -30, which wraps to 330.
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

// The point is cut to whole pixels and clamped to the frame, so one past the edge reads the
// nearest border pixel. Alpha is left out.
inline Rgb At(const platform::Bitmap& frame, Vec2 point) {
    const int x = std::clamp(int(point.x), 0, frame.Width - 1),
              y = std::clamp(int(point.y), 0, frame.Height - 1);
    const uint8_t* p = frame.At(x, y);
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
}

// Takes the shorter way round the circle: 350 and 10 differ by 340 directly, but by 360 - 340 = 20
// across zero.
inline float HueDistance(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// A 5 x 6 board whose left column is all holes; colours fixed, so the board has moves and
// never reshuffles.
inline nlohmann::json HoleColumnLevel() {
    nlohmann::json tiles = nlohmann::json::array();
    // Tiles go row by row, so cell (x, y) has index x + y * 5. Colours step along a row and shift
    // by one every two rows: (1, 0) and (1, 1) are Color2, (1, 2) is Color3. No three equal tiles
    // stand in a line.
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
    void Start(int level, const nlohmann::json* record = nullptr, Vec2 screen = Screen) {
        PlayOptions options;
        runtime = MakeGameRuntime(options, nullptr, std::make_unique<platform::HeadlessBackend>(screen),
                                  Progress::InMemory);
        // The record has to be in place under the level's asset name before StartLevel asks for
        // that level.
        if (record) runtime->Assets().Provide("Levels/" + std::to_string(level), *record);
        std::ostringstream out;
        ASSERT_TRUE(StartLevel(*runtime, level, out)) << out.str();
        // The goals popup closes by itself; its fade must be over before the board is looked at.
        for (int frame = 0; frame < 60 * 30 && !BoardOpen(); ++frame) runtime->Step();
        // The wait gives up after 60 * 30 = 1800 steps, so a board that stays closed fails here
        // instead of hanging the test.
        ASSERT_TRUE(BoardOpen()) << "board input never opened";
        runtime->RunSeconds(1);
    }
    // Also stores the board pointer, and does so even when it then returns false for missing
    // tiles, locked input or an open dialog.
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

}  // namespace chainfall::test
