/*
 * Loads the game screen on a headless runtime and checks what the player sees of a level in
 * progress: the moves left, the collected tiles and the score still needed. A level is provided as
 * "Levels/4" and started, then the "Game" scene is loaded and stepped once, so that the widgets
 * exist before a test reads them. Changes go in through the world, as event entities or as a score
 * set on the session, and show in the widgets after the next step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "board/board_data.h"
#include "board/level_session.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "progress/join_game_helper.h"
#include "screens/game_screen.h"
#include "screens/game_setup.h"
#include "screens/gameplay_ui.h"
#include "widgets/goal_fx.h"
#include "widgets/goals_widget.h"

namespace chainfall {
namespace {

// A 3 x 3 board of red tiles with 2 moves, to be cleared of 5 red tiles.
nlohmann::json RedLevel() {
    // One entry per cell, 3 x 3 = 9, so a change to Width or Height needs a new count here.
    nlohmann::json tiles = nlohmann::json::array();
    for (int i = 0; i < 9; ++i) tiles.push_back({{"TileType", "Color"}, {"ColorTileType", "Color1"}});
    return {{"Width", 3},
            {"Height", 3},
            {"Moves", 2},
            {"Star1Score", 100},
            {"Star2Score", 200},
            {"Star3Score", 300},
            {"Tiles", tiles},
            {"Goals", {{{"Type", "CollectTiles"}, {"ColorTileType", "Color1"}, {"Amount", 5}}}},
            {"AvailableColors", {"Color1"}}};
}

// The real in-level screen, headless.
class InLevelHudTest : public ::testing::Test {
protected:
    InLevelHudTest() {
        // This is static and outlives a test; a value left by an earlier one could change the 2
        // moves the badge test starts from.
        JoinGameHelper::levelAddMoves = 0;
        SetUpGame(runtime);
        runtime.Assets().Provide("Levels/4", RedLevel());  // past the tutorial levels
        JoinGameHelper::StartLevel(4);
        runtime.LoadScene("Game");
        runtime.Step();
    }

    GameplayUI& Ui() { return *GameplayUI::Instance; }
    // Looks the session up on each call and dereferences it unchecked, so a test asserts that the
    // session exists first.
    BoardCells& Board() { return LevelSession::Of(runtime.GetWorld())->Board; }

    platform::Runtime runtime{std::make_unique<platform::HeadlessBackend>(), {}};
};

TEST_F(InLevelHudTest, TheMovesBadgeShowsTheMovesLeftAndNeverLessThanZero) {
    ASSERT_NE(GameplayUI::Instance, nullptr);
    platform::Text& moves = *Ui().MoveLeftText;
    EXPECT_EQ(moves.Object().Parent()->Name, "MovesBadge");
    EXPECT_EQ(moves.Value, "2");
    // Three matches against two moves: the badge goes from 2 to 1 to 0, and the third match must
    // leave it at 0 instead of -1.
    for (const char* expected : {"1", "0", "0"}) {
        runtime.GetWorld().Entities().CreateEntity(MatchHappenedEvent{});
        runtime.Step();
        EXPECT_EQ(moves.Value, expected);
    }
}

// The board's camera and the UI canvas meet: a tile destroyed in the middle column sends its
// icon from the middle of the screen, under the top bar, into the goal's icon.
TEST_F(InLevelHudTest, ADestroyedTileFliesFromItsCellIntoTheGoal) {
    ASSERT_NE(LevelSession::Of(runtime.GetWorld()), nullptr);
    ASSERT_EQ(Board().TilePositions.size(), 9u);
    GoalWidget& goal = *Ui().GoalsWidget->Widgets().at(0);
    const platform::Vec2 target =
        goal.image->Object().GetComponent<platform::RectTransform>()->CanvasCentre();
    // Index 4 is the middle of nine cells whether they are counted by rows or by columns: 1 * 3 +
    // 1.
    const platform::Vec3 centreCell = Board().TilePositions[4];

    runtime.GetWorld().Entities().CreateEntity(
        TileDestroyedEvent{ColorTileType::Color1, centreCell, VinesCageType::None});
    // The label drops from 5 to 4 in this step, while the icon is still on its way; the count does
    // not wait for the landing.
    runtime.Step();
    EXPECT_EQ(goal.label->Value, "4");
    ASSERT_TRUE(goal.IsIconFlying());
    GoalFx* icon = nullptr;
    // Inactive icons are skipped, so the one found belongs to the single tile destroyed above.
    for (const auto& child : goal.Object().Children())
        if (auto* fx = child->GetComponent<GoalFx>(); fx && child->ActiveSelf()) icon = fx;
    ASSERT_NE(icon, nullptr);
    const platform::Vec2 start = icon->CanvasPosition();
    EXPECT_NEAR(start.x, 540, 1) << "the middle column is the middle of the screen";
    EXPECT_LT(start.y, target.y - 300) << "the board lies well below the goals";

    // The icon is read again after landing, so this relies on the widget keeping the object once
    // the flight is over.
    runtime.RunSeconds(1);
    EXPECT_FALSE(goal.IsIconFlying());
    EXPECT_NEAR(icon->CanvasPosition().x, target.x, 0.5f);
    EXPECT_NEAR(icon->CanvasPosition().y, target.y, 0.5f);
}

// Like the other goals, a score goal shows what is still needed, from the first point on.
TEST(InLevelScoreGoal, TheScoreGoalCountsDownToItsTarget) {
    JoinGameHelper::levelAddMoves = 0;
    // Makes its own runtime instead of using the fixture, whose constructor has already loaded the
    // red level before a test body could change the goals.
    platform::Runtime runtime{std::make_unique<platform::HeadlessBackend>(), {}};
    SetUpGame(runtime);
    nlohmann::json level = RedLevel();
    level["Goals"] = {{{"Type", "CollectScores"}, {"Amount", 500}}};
    runtime.Assets().Provide("Levels/4", level);
    JoinGameHelper::StartLevel(4);
    runtime.LoadScene("Game");
    runtime.Step();
    ASSERT_NE(GameplayUI::Instance, nullptr);
    GoalWidget& goal = *GameplayUI::Instance->GoalsWidget->Widgets().at(0);
    EXPECT_EQ(goal.txtScore->Value, "500");
    LevelSession& session = *LevelSession::Of(runtime.GetWorld());
    // 500 - 120 leaves 380 and 500 - 499 leaves 1; at 640 the label stays at 0 instead of showing
    // -140.
    for (auto [score, shown] : {std::pair{120, "380"}, {499, "1"}, {500, "0"}, {640, "0"}}) {
        session.SetScore(score);
        runtime.Step();
        EXPECT_EQ(goal.txtScore->Value, shown) << "score " << score;
    }
}

}  // namespace
}  // namespace chainfall
