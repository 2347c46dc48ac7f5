// What the win and lose popups share: the score and one result per goal of the ledger.
#include "popups/end_game_popup.h"

#include <gtest/gtest.h>

#include "board/level_goals.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "popups/level_popups_test_support.h"
#include "popups/lose_popup.h"
#include "popups/win_popup.h"
#include "widgets/end_game_goal_item.h"
#include "widgets/goals_widget.h"

namespace chainfall::screens_test {
namespace {

// The ledger holds one unmet and one met goal, so a single popup shows both kinds of result: 1000
// points reach the 900 asked for, while none of the 3 tiles is counted.
LevelGoals TwoGoals() {
    LevelGoalData tiles;
    tiles.Type = GoalType::CollectTiles;
    tiles.ColorTileType = ColorTileType::Color2;
    tiles.Amount = 3;
    LevelGoalData score;
    score.Type = GoalType::CollectScores;
    score.Amount = 900;
    LevelGoals goals;
    goals.Initialize({tiles, score}, {});
    std::vector<GoalCount> counts;
    goals.CountScore(1000, counts);  // the score goal is met, the tiles are not
    return goals;
}

using EndGamePopupTest = LevelPopupsTest;

// Both popups go through the same steps by way of their common base type, and the path is added to
// each message to tell which of the two failed.
TEST_F(EndGamePopupTest, ShowsTheScoreAndOneResultPerGoalAndStartsEachShowingEmpty) {
    for (const char* path : {WinPopup::Path, LosePopup::Path}) {
        LoadScene();
        auto& popup = Show<EndGamePopup>(path);
        const LevelGoals goals = TwoGoals();
        GoalsWidget& widget = GoalsWidget::Build(runtime.CurrentScene().CreateObject("Goals"), nullptr);
        widget.Initialize(goals);
        popup.SetScore(1234);
        popup.SetGoals(goals, &widget);
        EXPECT_EQ(popup.scoreText->Value, "1234") << path;
        ASSERT_EQ(popup.Items().size(), 2u) << path;
        const EndGameGoalItem& tiles = *popup.Items()[0];
        const EndGameGoalItem& score = *popup.Items()[1];
        EXPECT_TRUE(tiles.crossImage->Object().ActiveSelf()) << path;
        EXPECT_FALSE(tiles.tickImage->Object().ActiveSelf()) << path;
        EXPECT_TRUE(score.tickScoreImage->Object().ActiveSelf()) << path;
        // The row shows the 900 points the goal asks for, not the 1000 that were counted.
        EXPECT_EQ(score.txtScore->Value, "900") << path;

        // Setting goals again must replace the rows, not add to them. Destroyed children can still
        // be in the group's list, so only live ones are counted: 2, where appending would give 4.
        popup.SetGoals(goals, nullptr);
        int live = 0;
        for (const auto& child : popup.goalGroup->Children()) live += child->IsDestroyed() ? 0 : 1;
        EXPECT_EQ(live, 2) << path;
        // The hide animation gets time to end, then the same scene shows its kept popup again. The
        // old reference therefore still points at it, and the rows of the last showing must be
        // gone.
        popup.OnCloseDialog();
        Run(0.3f);
        Show<EndGamePopup>(path);
        EXPECT_TRUE(popup.Items().empty()) << path;
    }
}

}  // namespace
}  // namespace chainfall::screens_test
