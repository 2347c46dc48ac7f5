#include "widgets/score_widget.h"

#include <gtest/gtest.h>

#include <memory>

#include "board/level_data.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"

namespace chainfall {
namespace {

class ScoreWidgetTest : public ::testing::Test {
protected:
    ScoreWidget& Make(int star1, int star2, int star3) {
        LevelData level;
        level.Star1Score = star1;
        level.Star2Score = star2;
        level.Star3Score = star3;
        auto& widget = ScoreWidget::Build(runtime.CurrentScene().CreateObject("Score"));
        widget.Initialize(level);
        return widget;
    }

    platform::Runtime runtime{std::make_unique<platform::HeadlessBackend>(), {}};
};

TEST_F(ScoreWidgetTest, BarMovesInWholePercentsOfTheThirdStar) {
    ScoreWidget& widget = Make(300, 600, 1000);
    EXPECT_EQ(widget.scoreText->Value, "0");
    EXPECT_FLOAT_EQ(widget.progressBarImage->FillAmount, 0);

    widget.UpdateScore(459);
    EXPECT_EQ(widget.GetProgressValue(459), 45);
    EXPECT_FLOAT_EQ(widget.progressBarImage->FillAmount, 0.45f);
    EXPECT_EQ(widget.scoreText->Value, "459");

    widget.UpdateScore(1005);
    EXPECT_FLOAT_EQ(widget.progressBarImage->FillAmount, 1);
}

TEST_F(ScoreWidgetTest, StarsAreReachedAtTheirThresholdsAndStayReached) {
    ScoreWidget& widget = Make(300, 600, 1000);
    widget.UpdateScore(299);
    EXPECT_FALSE(widget.star1Achieved);
    widget.UpdateScore(650);  // two thresholds in one update
    EXPECT_TRUE(widget.star1Achieved);
    EXPECT_TRUE(widget.star2Achieved);
    EXPECT_FALSE(widget.star3Achieved);
    widget.UpdateScore(0);
    EXPECT_TRUE(widget.star2Achieved);
}

TEST_F(ScoreWidgetTest, StarsForAScore) {
    ScoreWidget& widget = Make(300, 600, 1000);
    for (auto [score, stars] :
         {std::pair{0, 0}, {299, 0}, {300, 1}, {599, 1}, {600, 2}, {999, 2}, {1000, 3}, {5000, 3}})
        EXPECT_EQ(widget.GetStars(score), stars) << score;
}

TEST_F(ScoreWidgetTest, LevelWithoutAThirdThresholdShowsAFullBar) {
    ScoreWidget& widget = Make(0, 0, 0);
    EXPECT_EQ(widget.GetProgressValue(0), 100);
    EXPECT_TRUE(widget.star3Achieved);
}

TEST_F(ScoreWidgetTest, InitializeStartsTheLevelAfresh) {
    ScoreWidget& widget = Make(10, 20, 30);
    widget.UpdateScore(40);
    LevelData next;
    next.Star1Score = 100;
    next.Star2Score = 200;
    next.Star3Score = 300;
    widget.Initialize(next);
    EXPECT_FALSE(widget.star1Achieved);
    EXPECT_EQ(widget.Score(), 0);
}

}  // namespace
}  // namespace chainfall
