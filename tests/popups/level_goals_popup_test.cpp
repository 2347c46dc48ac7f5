/*
 * Checks the popup that lists a level's goals before play: what each row shows, when the popup
 * closes, and how it uses up the stored colour draw. The fixture builds a small headless runtime
 * with a sprite list and a screen for popups to open on. Show opens the popup, hands it the level
 * and then sets a close action that counts. The timing tests add up the seconds run since the
 * latest showing, because each showing starts its own 2.2 s countdown.
 */
#include "popups/level_goals_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/level_data.h"
#include "platform/input/input.h"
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
        // Each colour points at its own element of the array, so comparing sprite addresses tells
        // which colour a row uses without loading a picture.
        for (int c = 0; c < kNumColors; ++c)
            list.colorTileSprs.push_back({ColorTileType(c), &colorSprites[size_t(c)]});
        sprites = &list;
        platform::RectTransform& rect =
            UiBuilder::MakeCanvas(runtime.CurrentScene().CreateObject("Canvas"), 0);
        // A screen has to exist before a popup is requested, as popups open under its rectangle.
        rect.Object().AddComponent<BaseScreen>().rectCanvas = &rect;
    }

    LevelGoalsPopup& Show(const LevelData& level) {
        auto* popup = GameManager::Instance()->OnShowDialog<LevelGoalsPopup>(LevelGoalsPopup::Path);
        EXPECT_NE(popup, nullptr);
        popup->SetGoals(level);
        // Set again after each showing, so closed goes up once for each time the popup has fully
        // closed.
        popup->SetActionClose([this] { ++closed; });
        return *popup;
    }

    platform::Runtime runtime{std::make_unique<platform::HeadlessBackend>(), {}};
    std::array<platform::Sprite, kNumColors> colorSprites;
    TileSpriteList* sprites = nullptr;
    int closed = 0;
};

// RandomColor2 stands for the second colour of the stored draw. With Color4 and Color2 stored in
// that order, its row must show Color2, while the plain Color3 goal is untouched by the draw.
TEST_F(LevelGoalsPopupTest, ShowsEachGoalWithTheDrawnColoursAndDeletesTheDraw) {
    ColorDraw::Store(runtime.Prefs(), {ColorTileType::Color4, ColorTileType::Color2});
    LevelData level;
    level.Goals = {TilesGoal(ColorTileType::Color3, 12),
                   RandomTilesGoal(RandomColorTileType::RandomColor2, 8), ScoreGoal(1500)};

    LevelGoalsPopup& popup = Show(level);

    ASSERT_EQ(popup.Items().size(), 3u);
    const GoalItem& tiles = *popup.Items()[0];
    // A row has two layouts, one with a picture and an amount and one for a score. Exactly one of
    // them may be active.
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

    // Two colours were stored, which makes one count key and the entries 0 and 1. All three must
    // be gone once the popup has read them.
    EXPECT_FALSE(runtime.Prefs().HasKey("num_available_colors"));
    EXPECT_FALSE(runtime.Prefs().HasKey("available_colors_0"));
    EXPECT_FALSE(runtime.Prefs().HasKey("available_colors_1"));
}

// The checks at 2.1 s and 2.25 s bracket the close at 2.2 s.
TEST_F(LevelGoalsPopupTest, ClosesItself2Point2SecondsAfterShowing) {
    LevelData level;
    level.Goals = {TilesGoal(ColorTileType::Color1, 5)};
    LevelGoalsPopup& popup = Show(level);

    runtime.RunSeconds(2.1f);
    EXPECT_TRUE(GameManager::Instance()->IsDialog<LevelGoalsPopup>());
    EXPECT_EQ(closed, 0);
    runtime.RunSeconds(0.15f);
    // The popup leaves the open list as soon as closing starts, but the close action waits for the
    // hide animation to end.
    EXPECT_FALSE(GameManager::Instance()->IsDialog<LevelGoalsPopup>());
    runtime.RunSeconds(0.3f);  // the hide animation
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup.Object().ActiveSelf());
    // Runs well past another 2.2 s to show that the timer doesn't fire again on a hidden popup.
    runtime.RunSeconds(3);
    EXPECT_EQ(closed, 1);
}

// The verb can depend on the item and not just on the kind of goal: ice and jelly are both slots,
// yet one is broken and the other cleared. Stone and jam split the same way among the blockers.
TEST_F(LevelGoalsPopupTest, EachGoalSaysWhatToDo) {
    // The sprite list gets entries for these types without pictures, because only the text is
    // compared here.
    for (SlotType slot : {SlotType::Ice, SlotType::Jelly}) sprites->slotSprs.push_back({slot, nullptr});
    for (BlockerType blocker : {BlockerType::Stone, BlockerType::Jam})
        sprites->blockerTileSprs.push_back({blocker, nullptr});
    sprites->collectibleTileSprs.push_back({CollectibleType::Cake, nullptr});
    LevelData level;
    level.Goals = {TilesGoal(ColorTileType::Color3, 12),
                   SlotsGoal(SlotType::Ice, 4),
                   SlotsGoal(SlotType::Jelly, 6),
                   BlockersGoal(BlockerType::Stone, 3),
                   BlockersGoal(BlockerType::Jam, 2),
                   CollectiblesGoal(CollectibleType::Cake, 2),
                   RandomTilesGoal(RandomColorTileType::RandomColor1, 5),
                   ScoreGoal(900)};
    LevelGoalsPopup& popup = Show(level);
    std::vector<std::string> actions;
    for (const GoalItem* item : popup.Items()) actions.push_back(item->actionText->Value);
    EXPECT_EQ(actions, (std::vector<std::string>{"Collect", "Break", "Clear", "Break", "Clear", "Bring down",
                                                 "Collect", "Reach"}));
}

TEST_F(LevelGoalsPopupTest, ATapAnywhereClosesItEarly) {
    LevelData level;
    level.Goals = {TilesGoal(ColorTileType::Color1, 5)};
    Show(level);
    // The show animation is given time to end before the tap.
    runtime.RunSeconds(0.5f);
    const platform::Vec2 screen = runtime.GetEngine().screenSize;
    // Press and release fall on separate frames, so the input code sees a full tap. The point is a
    // fraction of the screen size and so holds at any resolution.
    runtime.GetInput().Press({screen.x * 0.2f, screen.y * 0.85f});  // off the panel, on the dimmed board
    runtime.Step();
    runtime.GetInput().Release();
    runtime.Step();
    EXPECT_FALSE(GameManager::Instance()->IsDialog<LevelGoalsPopup>());
    runtime.RunSeconds(0.3f);
    EXPECT_EQ(closed, 1);
    // By now 3.3 s have passed since the showing, well beyond the 2.2 s of the timed close, and
    // the count must still be 1.
    runtime.RunSeconds(2.5f);
    EXPECT_EQ(closed, 1) << "the timed close does not come on top";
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
    // One row, not three: the two goals of the first level have been removed.
    EXPECT_EQ(popup.Items().size(), 1u);
    runtime.RunSeconds(1.0f);  // the first showing's close would have come by now
    EXPECT_TRUE(GameManager::Instance()->IsDialog<LevelGoalsPopup>());
    // Now 2.6 s into the second showing, so its own countdown has run out.
    runtime.RunSeconds(1.6f);
    EXPECT_FALSE(GameManager::Instance()->IsDialog<LevelGoalsPopup>());
}

// The stored count decides how many colour keys are deleted. With a count of 0 no entry is
// touched, so the stray entry 0 survives. The level has no goals either, which the popup must also
// accept.
TEST_F(LevelGoalsPopupTest, EmptyDrawDeletesOnlyTheCount) {
    runtime.Prefs().SetInt("num_available_colors", 0);
    runtime.Prefs().SetInt("available_colors_0", 3);
    Show(LevelData{});
    EXPECT_FALSE(runtime.Prefs().HasKey("num_available_colors"));
    EXPECT_TRUE(runtime.Prefs().HasKey("available_colors_0"));
}

}  // namespace
}  // namespace chainfall
