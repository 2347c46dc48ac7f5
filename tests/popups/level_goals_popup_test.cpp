#include "popups/level_goals_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/level_data.h"
#include "platform/prefs/preferences.h"
#include "platform/render/sprite.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "pools/color_draw.h"
#include "pools/tile_sprite_list.h"
#include "popups/game_manager.h"
#include "screens/base_screen.h"
#include "widgets/goal_test_support.h"
#include "widgets/goals_widget.h"
#include "widgets/ui_builder.h"

namespace chainfall {
namespace {

using namespace chainfall::testing;

class LevelGoalsPopupTest : public ::testing::Test {
protected:
    LevelGoalsPopupTest() {
        runtime.Prefabs().Register(LevelGoalsPopup::Path, LevelGoalsPopup::Build);
        auto& list = runtime.CurrentScene().CreateObject("TileSpriteList").AddComponent<TileSpriteList>();
        for (int c = 0; c < kNumColors; ++c)
            list.colorTileSprs.push_back({ColorTileType(c), &colorSprites[size_t(c)]});
        sprites = &list;
        platform::RectTransform& rect =
            UiBuilder::MakeCanvas(runtime.CurrentScene().CreateObject("Canvas"), 0);
        rect.Object().AddComponent<BaseScreen>().rectCanvas = &rect;
    }

    LevelGoalsPopup& Show(const LevelData& level) {
        auto* popup = GameManager::Instance()->OnShowDialog<LevelGoalsPopup>(LevelGoalsPopup::Path);
        EXPECT_NE(popup, nullptr);
        popup->SetGoals(level);
        popup->SetActionClose([this] { ++closed; });
        return *popup;
    }

    platform::Runtime runtime{std::make_unique<platform::HeadlessBackend>(), {}};
    std::array<platform::Sprite, kNumColors> colorSprites;
    TileSpriteList* sprites = nullptr;
    int closed = 0;
};

TEST_F(LevelGoalsPopupTest, ShowsEachGoalWithTheDrawnColoursAndDeletesTheDraw) {
    ColorDraw::Store(runtime.Prefs(), {ColorTileType::Color4, ColorTileType::Color2});
    LevelData level;
    level.Goals = {TilesGoal(ColorTileType::Color3, 12),
                   RandomTilesGoal(RandomColorTileType::RandomColor2, 8), ScoreGoal(1500)};

    LevelGoalsPopup& popup = Show(level);

    ASSERT_EQ(popup.Items().size(), 3u);
    const GoalItem& tiles = *popup.Items()[0];
    EXPECT_TRUE(tiles.tranSlot->ActiveSelf());
    EXPECT_FALSE(tiles.tranScore->ActiveSelf());
    EXPECT_EQ(tiles.tileImage->sprite, &colorSprites[size_t(ColorTileType::Color3)]);
    EXPECT_EQ(tiles.amountText->Value, "12");
    const GoalItem& random = *popup.Items()[1];
    EXPECT_EQ(random.tileImage->sprite, &colorSprites[size_t(ColorTileType::Color2)]);
    EXPECT_EQ(random.amountText->Value, "8");
    const GoalItem& score = *popup.Items()[2];
    EXPECT_FALSE(score.tranSlot->ActiveSelf());
    EXPECT_TRUE(score.tranScore->ActiveSelf());
    EXPECT_EQ(score.txtScore->Value, "1500");

    EXPECT_FALSE(runtime.Prefs().HasKey("num_available_colors"));
    EXPECT_FALSE(runtime.Prefs().HasKey("available_colors_0"));
    EXPECT_FALSE(runtime.Prefs().HasKey("available_colors_1"));
}

TEST_F(LevelGoalsPopupTest, ClosesItself2Point2SecondsAfterShowing) {
    LevelData level;
    level.Goals = {TilesGoal(ColorTileType::Color1, 5)};
    LevelGoalsPopup& popup = Show(level);

    runtime.RunSeconds(2.1f);
    EXPECT_TRUE(GameManager::Instance()->IsDialog<LevelGoalsPopup>());
    EXPECT_EQ(closed, 0);
    runtime.RunSeconds(0.15f);
    EXPECT_FALSE(GameManager::Instance()->IsDialog<LevelGoalsPopup>());
    runtime.RunSeconds(0.3f);  // the hide animation
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup.Object().ActiveSelf());
    runtime.RunSeconds(3);
    EXPECT_EQ(closed, 1);
}

TEST_F(LevelGoalsPopupTest, ShownAgainItReplacesItsGoalsAndTimesFromTheNewShowing) {
    LevelData first;
    first.Goals = {TilesGoal(ColorTileType::Color1, 5), ScoreGoal(100)};
    Show(first);
    runtime.RunSeconds(1.5f);
    GameManager::Instance()->CloseDialog<LevelGoalsPopup>();
    runtime.RunSeconds(0.3f);

    LevelData second;
    second.Goals = {BlockersGoal(BlockerType::Stone, 3)};
    sprites->blockerTileSprs.push_back({BlockerType::Stone, nullptr});
    LevelGoalsPopup& popup = Show(second);
    EXPECT_EQ(popup.Items().size(), 1u);
    runtime.RunSeconds(1.0f);  // the first showing's close would have come by now
    EXPECT_TRUE(GameManager::Instance()->IsDialog<LevelGoalsPopup>());
    runtime.RunSeconds(1.6f);
    EXPECT_FALSE(GameManager::Instance()->IsDialog<LevelGoalsPopup>());
}

TEST_F(LevelGoalsPopupTest, EmptyDrawDeletesOnlyTheCount) {
    runtime.Prefs().SetInt("num_available_colors", 0);
    runtime.Prefs().SetInt("available_colors_0", 3);
    Show(LevelData{});
    EXPECT_FALSE(runtime.Prefs().HasKey("num_available_colors"));
    EXPECT_TRUE(runtime.Prefs().HasKey("available_colors_0"));
}

}  // namespace
}  // namespace chainfall
