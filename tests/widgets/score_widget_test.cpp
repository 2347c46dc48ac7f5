/*
 * Follows a score through the widget that shows it: the number, the bar filled as a share of the
 * third star's threshold, the star markers and the character. Make builds a widget for three
 * thresholds, and UpdateScore then moves the bar and lights the stars passed. A star once reached
 * stays reached until Initialize starts a new level. Animations and sparkles need time, so those
 * tests run the runtime between checks.
 */
#include "widgets/score_widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/level_data.h"
#include "platform/render/sprite.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/animator.h"
#include "platform/scene/game_object.h"
#include "platform/scene/skeleton.h"
#include "platform/ui/graphics.h"
#include "widgets/character_widget.h"
#include "widgets/goal_test_support.h"
#include "widgets/star_widget.h"

namespace chainfall {
namespace {

class ScoreWidgetTest : public ::testing::Test {
protected:
    // Builds a new widget on each call. The stars get their sprites before Initialize, so that the
    // pictures it leaves showing are the ones the tests compare with.
    ScoreWidget& Make(int star1, int star2, int star3) {
        LevelData level;
        level.Star1Score = star1;
        level.Star2Score = star2;
        level.Star3Score = star3;
        auto& widget = ScoreWidget::Build(runtime.CurrentScene().CreateObject("Score"));
        for (StarWidget* star : {widget.star1Widget, widget.star2Widget, widget.star3Widget}) {
            star->completedSprite = &on;
            star->notCompletedSprite = &off;
        }
        widget.Initialize(level);
        return widget;
    }

    // Needs the picture, the animation state and the sparkles together. The sparkles stop within a
    // second, so this holds just after a star is reached and not for good.
    static bool Lit(const StarWidget& star) {
        return star.StarImage()->sprite == &on && star.GetAnimator()->State() == StarWidget::Achieved &&
               star.particles->IsPlaying();
    }

    // Two distinct sprites told apart by address; being static, they outlive the widgets that
    // point to them.
    static inline platform::Sprite on{"star_on"}, off{"star_off"};

    platform::Runtime runtime{std::make_unique<platform::HeadlessBackend>(), {}};
};

TEST_F(ScoreWidgetTest, BarMovesInWholePercentsOfTheThirdStar) {
    ScoreWidget& widget = Make(300, 600, 1000);
    EXPECT_EQ(widget.scoreText->Value, "0");
    EXPECT_FLOAT_EQ(widget.progressBarImage->FillAmount, 0);

    // 459 of 1000 is 45.9 percent, which is cut to 45 and fills 0.45 of the bar, while the text
    // keeps the exact score.
    widget.UpdateScore(459);
    EXPECT_EQ(widget.GetProgressValue(459), 45);
    EXPECT_FLOAT_EQ(widget.progressBarImage->FillAmount, 0.45f);
    EXPECT_EQ(widget.scoreText->Value, "459");

    // 100.5 percent must still give a fill of exactly 1.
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
    // A score that falls back to 0 takes no star away.
    widget.UpdateScore(0);
    EXPECT_TRUE(widget.star2Achieved);
}

// Each star reached shows its lit picture, its "Achieved" animation and its sparkles, plays the
// star sound and makes the character hop; the stars of one update light in order.
TEST_F(ScoreWidgetTest, ReachingStarsLightsThemWithTheirAnimationOnce) {
    ScoreWidget& widget = Make(300, 600, 1000);
    testing::PlayedSounds sounds;
    EXPECT_EQ(widget.star1Widget->StarImage()->sprite, &off);

    // 650 passes both 300 and 600, so one update lights two stars and plays the sound twice.
    widget.UpdateScore(650);
    EXPECT_TRUE(Lit(*widget.star1Widget));
    EXPECT_TRUE(Lit(*widget.star2Widget));
    EXPECT_FALSE(widget.star3Widget->IsCompleted());
    EXPECT_EQ(widget.star3Widget->StarImage()->sprite, &off);
    EXPECT_EQ(sounds.Count("StarProgressBar"), 2);
    EXPECT_EQ(widget.girlAnimator->CurrentAnimation(ScoreWidget::CharacterTrack), ScoreWidget::CharacterHit);

    // 700 passes no new threshold, so the count of sounds stays at 2; a star already lit must not
    // sound again.
    widget.UpdateScore(700);
    EXPECT_EQ(sounds.Count("StarProgressBar"), 2);
    widget.UpdateScore(1005);
    EXPECT_TRUE(Lit(*widget.star3Widget));
    EXPECT_EQ(sounds.Count("StarProgressBar"), 3);

    runtime.RunSeconds(1);
    EXPECT_FALSE(widget.star3Widget->particles->IsPlaying());
    // The picture is compared alone because Lit would fail now that the sparkles are over.
    EXPECT_EQ(widget.star3Widget->StarImage()->sprite, &on);
}

// The bar is centred on its position: a share of it less half its width is that point on it.
TEST_F(ScoreWidgetTest, MarkersSitAtTheirSharesOfTheBar) {
    struct Case {
        int star1, star2, star3;
        float share1, share2;
    };
    // Shares are whole percents too: 333 of 1000 gives 0.33, and 50 of 60, 83.3 percent, gives
    // 0.83. Equal thresholds put two markers on the same spot, and the third star sits at the
    // right end.
    for (Case c : {Case{300, 600, 1000, 0.3f, 0.6f}, Case{250, 333, 1000, 0.25f, 0.33f},
                   Case{50, 50, 60, 0.83f, 0.83f}}) {
        ScoreWidget& widget = Make(c.star1, c.star2, c.star3);
        const platform::Vec3 bar = widget.progressBarImage->GetTransform().LocalPosition;
        const float left = bar.x - ScoreWidget::BarWidth / 2;
        const std::vector<std::pair<StarWidget*, float>> markers = {
            {widget.star1Widget, c.share1}, {widget.star2Widget, c.share2}, {widget.star3Widget, 1.f}};
        for (auto [marker, share] : markers) {
            const platform::Vec3 at = marker->GetTransform().LocalPosition;
            EXPECT_NEAR(at.x, left + ScoreWidget::BarWidth * share, 0.01f) << c.star1 << "/" << c.star2;
            EXPECT_FLOAT_EQ(at.y, bar.y);
        }
    }
}

TEST_F(ScoreWidgetTest, TheCharacterHopsOnceForAStarAndLandsAgain) {
    ScoreWidget& widget = Make(100, 200, 300);
    auto* character = widget.Object().GetComponentInChildren<CharacterWidget>();
    ASSERT_NE(character, nullptr);
    runtime.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(character->Lift(), 0);

    // 150 passes the first threshold of 100 but not the second, so there is one hop: in the air
    // after 0.3 seconds and down again 0.6 seconds later.
    widget.UpdateScore(150);
    runtime.RunSeconds(0.3f);
    EXPECT_GT(character->Lift(), 0);
    EXPECT_TRUE(character->EyesClosed()) << "happy eyes in the air";
    runtime.RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(character->Lift(), 0);
    EXPECT_EQ(widget.girlAnimator->CurrentAnimation(CharacterWidget::BodyTrack), CharacterWidget::Idle);
}

TEST_F(ScoreWidgetTest, StarsForAScore) {
    ScoreWidget& widget = Make(300, 600, 1000);
    // A threshold counts as reached when the score equals it: 299 gives no star and 300 gives one.
    // GetStars goes by the score passed in; the widget's own is still 0 here.
    for (auto [score, stars] :
         {std::pair{0, 0}, {299, 0}, {300, 1}, {599, 1}, {600, 2}, {999, 2}, {1000, 3}, {5000, 3}})
        EXPECT_EQ(widget.GetStars(score), stars) << score;
}

TEST_F(ScoreWidgetTest, LevelWithoutAThirdThresholdShowsAFullBar) {
    ScoreWidget& widget = Make(0, 0, 0);
    // A share of a zero threshold would be a division by zero, so the answer is a full 100
    // percent. With no UpdateScore call, Initialize itself must already count the stars as
    // reached.
    EXPECT_EQ(widget.GetProgressValue(0), 100);
    EXPECT_TRUE(widget.star3Achieved);
}

TEST_F(ScoreWidgetTest, InitializeStartsTheLevelAfresh) {
    ScoreWidget& widget = Make(10, 20, 30);
    // 40 passes 10, 20 and 30, so all three stars are lit before the next level resets the widget.
    widget.UpdateScore(40);
    LevelData next;
    next.Star1Score = 100;
    next.Star2Score = 200;
    next.Star3Score = 300;
    // Unlike a falling score, this clears the reached stars, puts back the unlit picture and
    // returns the score to 0.
    widget.Initialize(next);
    EXPECT_FALSE(widget.star1Achieved);
    EXPECT_FALSE(widget.star1Widget->IsCompleted());
    EXPECT_EQ(widget.star1Widget->StarImage()->sprite, &off);
    EXPECT_EQ(widget.Score(), 0);
}

}  // namespace
}  // namespace chainfall
