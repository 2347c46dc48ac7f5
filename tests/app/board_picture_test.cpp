// What the board shows of its pieces, looked at in the drawn frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/screenshot_fixture.h"
#include "art/palette.h"
#include "platform/ecs/world.h"
#include "platform/input/input.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "systems/tile_utils.h"
#include "widgets/score_floats.h"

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

// A strip just above the board's top edge, under the top bar: the sky there must not change
// while new tiles drop in, nor while a blast runs along a column.
struct Strip {
    int Left, Right, Top, Bottom;
};

int ChangedPixels(const platform::Bitmap& a, const platform::Bitmap& b, Strip strip) {
    int changed = 0;
    for (int y = strip.Top; y < strip.Bottom; ++y)
        for (int x = strip.Left; x < strip.Right; ++x) {
            const uint8_t *p = a.At(x, y), *q = b.At(x, y);
            changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
        }
    return changed;
}

TEST_F(ScreenshotTest, NothingIsDrawnAboveTheBoardWhileItRefillsOrFires) {
    const nlohmann::json level = HoleColumnLevel();
    Start(FixtureLevel, &level);
    const float cell = board->spriteHeight * PixelsPerUnit();
    const Vec2 topLeft = CellCentre(1), topRight = CellCentre(board->Width - 1);
    const Strip strip{int(topLeft.x - cell / 2), int(topRight.x + cell / 2), int(topLeft.y - cell * 1.1f),
                      int(topLeft.y - cell * 0.6f)};
    ASSERT_GT(strip.Top, 0);
    const platform::Bitmap before = Frame();
    // (2, 0), (2, 1) and (1, 2) share a colour; a vertical booster on (1, 3) ends the chain and fires up its
    // column.
    ASSERT_EQ(TileAt(2)->Type, TileAt(7)->Type);
    ASSERT_EQ(TileAt(2)->Type, TileAt(11)->Type);
    platform::EntityManager& entities = runtime->GetWorld().Entities();
    TileUtils::AddBoosterToTile(*board->TileGos[16], BoosterType::Vertical, entities);
    ASSERT_EQ(TileAt(16)->Type, TileAt(11)->Type) << "the booster joins the chain by its colour";
    platform::Input& input = runtime->GetInput();
    input.Press(CellCentre(2));
    runtime->Step();
    for (int cellIndex : {7, 11, 16}) {
        input.MoveTo(CellCentre(cellIndex));
        runtime->Step();
    }
    input.Release();
    int worst = 0, frames = 0;
    for (; frames < 150; ++frames) {
        runtime->Step();
        worst = std::max(worst, ChangedPixels(before, Frame(), strip));
    }
    EXPECT_EQ(worst, 0) << "pixels drawn above the board in " << frames << " frames of refill and blast";
}

// The first frame of a level start already shows the game, not a black screen under a fade.
TEST_F(ScreenshotTest, TheFirstFrameShowsTheScene) {
    PlayOptions options;
    runtime = MakeGameRuntime(options, nullptr, std::make_unique<platform::HeadlessBackend>(Screen),
                              Progress::InMemory);
    std::ostringstream out;
    ASSERT_TRUE(StartLevel(*runtime, 4, out)) << out.str();
    runtime->Step();
    const platform::Bitmap frame = Frame();
    int dark = 0, samples = 0;
    for (int y = 0; y < frame.Height; y += 8)
        for (int x = 0; x < frame.Width; x += 8, ++samples)
            dark += At(frame, {float(x), float(y)}).Luminance() < 0.05f;
    EXPECT_LT(dark, samples / 10) << "of " << samples << " samples, " << dark << " black";
}

// A 5 x 5 board of one colour: any path is a chain, and the knife of a 7-chain lands in the middle.
nlohmann::json OneColourLevel() {
    nlohmann::json tiles = nlohmann::json::array();
    for (int i = 0; i < 25; ++i) tiles.push_back({{"TileType", "Color"}, {"ColorTileType", "Color1"}});
    return {{"Width", 5},
            {"Height", 5},
            {"Moves", 20},
            {"Star1Score", 100},
            {"Star2Score", 200},
            {"Star3Score", 300},
            {"Goals", {{{"Type", "CollectScores"}, {"Amount", 50000}}}},
            {"AvailableColors", {"Color1"}},
            {"Tiles", tiles}};
}

// Pixels of the knife's golden streak in a cell.
int GoldIn(const platform::Bitmap& frame, Vec2 centre, float half) {
    int gold = 0;
    for (float dx = -half; dx <= half; dx += 1)
        for (float dy = -half; dy <= half; dy += 1) {
            const Rgb c = At(frame, {centre.x + dx, centre.y + dy});
            const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
            gold += high > 0.6f && high - low > 0.25f * high && c.Hue() > 35 && c.Hue() < 60;
        }
    return gold;
}

TEST_F(ScreenshotTest, TheKnifeDrawsItsCutAcrossEveryCellItHits) {
    const nlohmann::json level = OneColourLevel();
    Start(FixtureLevel, &level);
    platform::Input& input = runtime->GetInput();
    // (0,0) ... (4,0), (4,1), (3,1): seven tiles; the knife lands on (3,1).
    input.Press(CellCentre(0));
    runtime->Step();
    for (int cell : {1, 2, 3, 4, 9, 8}) {
        input.MoveTo(CellCentre(cell));
        runtime->Step();
    }
    input.Release();
    runtime->Step();
    LevelSession& session = *LevelSession::Of(runtime->GetWorld());
    ASSERT_TRUE(session.Turn.IsKnifeCutting);
    for (int frame = 0; frame < 120 && session.Turn.IsKnifeCutting; ++frame) runtime->Step();
    ASSERT_FALSE(session.Turn.IsKnifeCutting);
    runtime->RunSeconds(0.05f);
    const platform::Bitmap cut = Frame();
    const float half = board->spriteWidth / 2 * PixelsPerUnit() * 0.9f;
    // The eight cells round (3, 1), the ones on the board.
    for (int cell : {2, 3, 4, 7, 9, 12, 13, 14})
        EXPECT_GT(GoldIn(cut, CellCentre(cell), half), 40) << "cell " << cell;
    EXPECT_LT(GoldIn(cut, CellCentre(20), half), 5) << "a cell the knife does not cut";
}

TEST(ScoreFloatsPraise, LongerChainsEarnStrongerWords) {
    const std::pair<int, std::string_view> cases[] = {{3, ""},
                                                      {5, ""},
                                                      {6, "Good!"},
                                                      {8, "Great!"},
                                                      {10, "Excellent!"},
                                                      {12, "Excellent!"},
                                                      {13, "Amazing!"},
                                                      {30, "Amazing!"}};
    for (auto [length, word] : cases) EXPECT_EQ(ScoreFloats::PraiseFor(length), word) << length;
}

// Each chain's points rise from where it ended, with praise over a long one, and then go.
TEST_F(ScreenshotTest, AChainsPointsAndPraiseRiseFromWhereItEnded) {
    const nlohmann::json level = OneColourLevel();
    Start(FixtureLevel, &level);
    LevelSession& session = *LevelSession::Of(runtime->GetWorld());
    const int before = session.Score;
    platform::Input& input = runtime->GetInput();
    input.Press(CellCentre(20));  // the bottom row and back along the one above: eight tiles
    runtime->Step();
    for (int cell : {21, 22, 23, 24, 19, 18, 17}) {
        input.MoveTo(CellCentre(cell));
        runtime->Step();
    }
    input.Release();
    runtime->RunFrames(3);
    ScoreFloats& floats = *GameScreen::Current()->scoreFloats;
    std::vector<std::string> shown;
    for (const platform::Text* text : floats.Floating()) shown.push_back(text->Value);
    EXPECT_EQ(shown, (std::vector<std::string>{"+" + std::to_string(session.Score - before), "Great!"}));
    EXPECT_GT(session.Score, before);
    runtime->RunSeconds(ScoreFloats::RiseSeconds + 0.1f);
    EXPECT_TRUE(floats.Floating().empty());
}

// A risen text is hidden and shown again for a later chain: it then has that chain's points and
// look, rises from full strength, is drawn over the texts still rising, and no object is added.
TEST_F(ScreenshotTest, ALaterChainsPointsReuseARisenTextWithTheirOwnLook) {
    const nlohmann::json level = OneColourLevel();
    Start(FixtureLevel, &level);
    LevelSession& session = *LevelSession::Of(runtime->GetWorld());
    ScoreFloats& floats = *GameScreen::Current()->scoreFloats;
    platform::Input& input = runtime->GetInput();
    auto swipe = [&](std::initializer_list<int> cells) {
        input.Press(CellCentre(*cells.begin()));
        runtime->Step();
        for (const int* cell = cells.begin() + 1; cell != cells.end(); ++cell) {
            input.MoveTo(CellCentre(*cell));
            runtime->Step();
        }
        input.Release();
        runtime->RunFrames(3);
    };
    swipe({20, 21, 22, 23, 24, 19, 18, 17});  // eight tiles: points and "Great!"
    runtime->RunSeconds(ScoreFloats::RiseSeconds + 2);
    ASSERT_TRUE(floats.Floating().empty());
    const size_t objects = floats.Object().Children().size();
    for (const auto& child : floats.Object().Children())
        EXPECT_FALSE(child->ActiveSelf()) << "hidden once risen";

    const int before = session.Score;
    swipe({0, 1, 2});  // three tiles: points alone
    ASSERT_EQ(floats.Floating().size(), 1u);
    const platform::Text& text = *floats.Floating().front();
    EXPECT_EQ(text.Value, "+" + std::to_string(session.Score - before));
    EXPECT_EQ(text.FontSize, 64) << "not the praise's size";
    EXPECT_EQ(text.Object().GetComponent<platform::RectTransform>()->SizeDelta.y, 64 * 1.4f);
    EXPECT_GT(text.color.a, 0.9f);
    EXPECT_EQ(text.color.r, 1) << "white, not the praise's gold";
    EXPECT_TRUE(text.Object().ActiveSelf());
    EXPECT_EQ(floats.Object().Children().size(), objects);

    for (int frame = 0; frame < 60 && session.Turn.InputLocked; ++frame) runtime->Step();
    ASSERT_EQ(floats.Floating().size(), 1u) << "the board opens before the points have risen";
    swipe({5, 6, 7});
    ASSERT_EQ(floats.Floating().size(), 2u);
    EXPECT_EQ(floats.Object().Children().back().get(), &floats.Floating().back()->Object()) << "drawn last";
    EXPECT_EQ(floats.Object().Children().size(), objects);
}

}  // namespace
}  // namespace chainfall::test
