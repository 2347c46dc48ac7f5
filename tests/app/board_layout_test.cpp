// Where the board, the top bar and the powerup bar land on real screens of several shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/screenshot_fixture.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "systems/board_framing.h"

namespace chainfall::test {
namespace {

// Top and bottom edges on screen, in pixels from the top.
struct Span {
    float Top, Bottom;
};

// A board of one colour per column pair, no holes: every cell is a tile that can start a chain.
nlohmann::json SquareLevel(int side) {
    nlohmann::json tiles = nlohmann::json::array();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            tiles.push_back(
                {{"TileType", "Color"}, {"ColorTileType", "Color" + std::to_string(1 + (x / 2 + y) % 4)}});
    return {{"Width", side},
            {"Height", side},
            {"Moves", 20},
            {"Star1Score", 100},
            {"Star2Score", 200},
            {"Star3Score", 300},
            {"Goals", {{{"Type", "CollectScores"}, {"Amount", 5000}}}},
            {"AvailableColors", {"Color1", "Color2", "Color3", "Color4"}},
            {"Tiles", tiles}};
}

class BoardLayout : public ScreenshotTest {
protected:
    // The screen span of a UI rectangle of the in-level screen.
    Span UiSpan(const std::string& path) {
        platform::GameObject* object = GameScreen::Current()->Object().FindChild(path);
        EXPECT_TRUE(object) << path;
        if (!object) return {};
        const auto* rect = object->GetComponent<platform::RectTransform>();
        const platform::Canvas* canvas = rect->GetCanvas();
        const platform::Rect r = rect->CanvasRect();
        return {canvas->CanvasToScreen({0, r.y + r.height}).y, canvas->CanvasToScreen({0, r.y}).y};
    }
    // The board's cells on screen, edge to edge.
    platform::Rect BoardOnScreen() {
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        const float halfW = board->spriteWidth / 2 * PixelsPerUnit(),
                    halfH = board->spriteHeight / 2 * PixelsPerUnit();
        for (int i = 0; i < board->Width * board->Height; ++i) {
            if (!board->TileGos[size_t(i)]) continue;
            const Vec2 c = CellCentre(i);
            left = std::min(left, c.x - halfW), right = std::max(right, c.x + halfW);
            top = std::min(top, c.y - halfH), bottom = std::max(bottom, c.y + halfH);
        }
        return {left, top, right - left, bottom - top};
    }
};

struct LayoutCase {
    int level;  // 0: the 15 x 15 board
    Vec2 screen;
};

// Level 1 (6 x 7), a shaped 8 x 8, a 9 x 9, a 9 x 10 and the largest board, on phone screens,
// a tall phone, a small phone and two wide windows: the board lies wholly between the bars,
// clear of both and of an armed tool's instruction, inside the screen's width, and it reaches
// the band's edges on the side that limits it, so no wide strip of sky is left unused.
TEST_F(BoardLayout, TheBoardFillsTheSpaceBetweenTheTopBarAndThePowerupBar) {
    // Half-size screens of the same shapes: the layout scales with the screen, and the art paints
    // faster.
    const LayoutCase cases[] = {
        {1, {540, 960}},   {20, {540, 960}}, {30, {1080, 1920}}, {327, {540, 960}}, {0, {540, 960}},
        {30, {540, 1170}}, {0, {540, 1170}}, {1, {360, 640}},    {30, {800, 600}},  {0, {960, 540}},
    };
    const nlohmann::json large = SquareLevel(LevelData::MaxSide);
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " on " + std::to_string(int(c.screen.x)) + "x" +
                     std::to_string(int(c.screen.y)));
        if (c.level == 0)
            Start(FixtureLevel, &large, c.screen);
        else
            Start(c.level, nullptr, c.screen);
        if (HasFatalFailure()) return;
        const float scale = platform::Canvas::ScaleFactorFor(c.screen, platform::Canvas::ReferenceSize);
        const Span top = UiSpan("TopBar"), powerups = UiSpan("PowerupBar");
        const platform::Rect cells = BoardOnScreen();
        const float gap = BoardBand::Gap * scale;
        EXPECT_GE(cells.y, top.Bottom + gap - 1) << "under the top bar";
        EXPECT_LE(cells.y + cells.height, powerups.Top - gap + 1) << "over the powerup bar";
        EXPECT_LE(UiSpan("PowerupOverlay").Bottom, cells.y)
            << "an armed tool's instruction leaves the board in sight";
        EXPECT_GE(cells.x, 0);
        EXPECT_LE(cells.x + cells.width, c.screen.x);
        // The limiting side reaches the band: at most the gap (or the side margin) is left there.
        const float room = powerups.Top - top.Bottom - 2 * gap;
        const float across = c.screen.x - 2 * BoardBand::Side * scale;
        const bool fillsHeight = cells.height > room - 2;
        const bool fillsWidth = cells.width > across - 2;
        const bool capped = cells.width / float(board->Width) > BoardBand::MaxCell * scale - 1;
        EXPECT_TRUE(fillsHeight || fillsWidth || capped)
            << "board " << cells.width << " x " << cells.height << " in " << across << " x " << room;
        // What is left of the band's height is shared evenly above and below the board.
        EXPECT_NEAR(cells.y - top.Bottom, powerups.Top - (cells.y + cells.height), 2);
    }
}

// On the reference screen a 9 x 9 board spans the band: its bottom edge sits just over the
// powerup bar and its top just under the top bar.
TEST_F(BoardLayout, OnTheReferenceScreenANineByNineBoardMeetsBothBars) {
    Start(30, nullptr, {1080, 1920});
    const Span top = UiSpan("TopBar"), powerups = UiSpan("PowerupBar");
    const platform::Rect cells = BoardOnScreen();
    EXPECT_LE(powerups.Top - (cells.y + cells.height), 40);
    EXPECT_LE(cells.y - top.Bottom, 40);
}

// On the largest board a press on any cell's centre starts the chain on that cell.
TEST_F(BoardLayout, OnTheLargestBoardATouchPicksTheCellUnderIt) {
    const nlohmann::json large = SquareLevel(LevelData::MaxSide);
    Start(FixtureLevel, &large, {1080, 1920});
    ASSERT_EQ(board->Width, LevelData::MaxSide);
    platform::Input& input = runtime->GetInput();
    const int side = board->Width;
    for (int cell : {0, side - 1, side * side / 2, side * (side - 1), side * side - 1, 3 * side + 11}) {
        input.Press(CellCentre(cell));
        runtime->Step();
        LevelSession& session = *LevelSession::Of(runtime->GetWorld());
        ASSERT_FALSE(session.Chain.SelectedTiles.empty()) << "cell " << cell;
        EXPECT_EQ(session.Chain.SelectedTiles.front(), board->TileGos[size_t(cell)]) << "cell " << cell;
        input.Release();
        runtime->Step();
    }
}

}  // namespace
}  // namespace chainfall::test
