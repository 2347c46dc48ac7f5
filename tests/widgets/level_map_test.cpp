// The level map's pieces: where the buttons stand, and what a button shows of the saved progress.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/prefs/preferences.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/graphics.h"
#include "progress/join_game_helper.h"
#include "screens/screens_test_support.h"
#include "widgets/level_button.h"
#include "widgets/level_map_layout.h"
#include "widgets/ui_builder.h"

namespace chainfall::screens_test {
namespace {

using Layout = LevelMapLayout;

// The path climbs, no two buttons touch, and every button is whole inside the strip.
TEST(LevelMapLayout, TheButtonsClimbThePathApartAndInsideTheStrip) {
    // Half the width of a button at the scale of the current level, its larger size, since the
    // player's progress can make a button the current one.
    const float half = LevelButton::Size.x * LevelButton::CurrentScale / 2;
    for (int index = 1; index <= Layout::Levels; ++index) {
        SCOPED_TRACE(index);
        const platform::Vec2 p = Layout::LevelPoint(index);
        EXPECT_GE(p.x - half, 0);
        EXPECT_LE(p.x + half, Layout::Width);
        EXPECT_GE(p.y - half, 0);
        // The avatar stands above a button, so the room needed at the top is larger than at the
        // other three sides by its lift.
        EXPECT_LE(p.y + half + Layout::AvatarLift, Layout::Height);
        if (index == 1) continue;
        const platform::Vec2 previous = Layout::LevelPoint(index - 1);
        EXPECT_GT(p.y, previous.y);
        // The centres lie more than one enlarged width apart, which is stricter than the normal
        // scale of 1 needs.
        EXPECT_GT((p - previous).Length(), 2 * half);
    }
}

TEST(LevelMapLayout, AWalkFollowsThePathFromButtonToButtonEitherWay) {
    // One step up, six levels down and no walk at all. The path holds both end points, hence the +
    // 1: from 10 to 4 it has 6 * StepsBetweenLevels + 1 points, and from 3 to 3 just one.
    for (auto [from, to] : {std::pair{56, 57}, std::pair{10, 4}, std::pair{3, 3}}) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        const auto path = Layout::PathBetween(from, to);
        ASSERT_EQ(path.size(), size_t(std::abs(to - from) * Layout::StepsBetweenLevels + 1));
        EXPECT_FLOAT_EQ(path.front().x, Layout::LevelPoint(from).x);
        EXPECT_FLOAT_EQ(path.front().y, Layout::LevelPoint(from).y);
        EXPECT_FLOAT_EQ(path.back().x, Layout::LevelPoint(to).x);
        EXPECT_FLOAT_EQ(path.back().y, Layout::LevelPoint(to).y);
    }
}

// The offset puts the button in the middle of the view unless the strip ends first.
TEST(LevelMapLayout, CentringStopsAtTheEndsOfTheStrip) {
    const float view = 1620;
    const float middle = Layout::CentringOffset(50, view);
    // The offset counts down from the top of the strip while LevelPoint counts up from the bottom.
    // Height less the offset less half the view is therefore the height of the view's middle,
    // which must be the button's own.
    EXPECT_FLOAT_EQ(Layout::Height - middle - view / 2, Layout::LevelPoint(50).y);
    // Centring level 1 would show space below the strip, so the offset stops at its largest value,
    // Height - view; for level 100 it stops at 0.
    EXPECT_FLOAT_EQ(Layout::CentringOffset(1, view), Layout::Height - view) << "the bottom end";
    EXPECT_FLOAT_EQ(Layout::CentringOffset(100, view), 0) << "the top end";
}

// A level below the stored next level is played, the one equal to it is current and those above
// are locked. A stored 0 gives the same answers as 1: level 1 is current and level 2 locked.
TEST(LevelButtonState, FromTheStoredNextLevelWithNothingPlayedCountingAsOne) {
    struct Case {
        int level, nextLevel;
        LevelButtonState state;
    } cases[] = {
        {1, 0, LevelButtonState::Current},   {2, 0, LevelButtonState::Locked},
        {1, 1, LevelButtonState::Current},   {56, 57, LevelButtonState::Played},
        {57, 57, LevelButtonState::Current}, {58, 57, LevelButtonState::Locked},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelButton::StateOf(c.level, c.nextLevel), c.state) << c.level << " with " << c.nextLevel;
}

// Holds one button, for level 20, and counts its two callbacks. Tests set the saved progress
// through Show and then read the button or press it.
class LevelButtonTest : public RuntimeTest {
protected:
    LevelButtonTest() {
        platform::GameObject& canvas = runtime.CurrentScene().CreateObject("Canvas");
        UiBuilder::MakeCanvas(canvas, 0);
        button = &LevelButton::Build(canvas, 20, {0, 0});
        button->OnOpenGift = [this](LevelButton&) { ++giftsOpened; };
        button->OnOpenLevel = [this](LevelButton&) { ++levelsOpened; };
    }
    // The preferences are written first because ParseLevelButton takes the next level and the
    // stars from them; it is handed nothing but the gift flag. The 20 in the stars key must match
    // the level the button was built for.
    void Show(int nextLevel, int stars, bool gift) {
        runtime.Prefs().SetInt(PrefKeys::NextLevel, nextLevel);
        runtime.Prefs().SetInt(PrefKeys::LevelStars(20), stars);
        button->ParseLevelButton(gift);
    }
    bool NumberShown() const { return button->numLevelText->Object().ActiveSelf(); }
    bool GiftShown() const { return button->sprGift->Object().ActiveSelf(); }

    LevelButton* button = nullptr;
    int giftsOpened = 0, levelsOpened = 0;
};

TEST_F(LevelButtonTest, APlayedLevelLightsItsBestStars) {
    // A saved 7 lights three stars, as there are no more to light. Stars not earned stay visible
    // in grey instead of being hidden.
    for (auto [saved, lit] :
         {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 3}, std::pair{7, 3}}) {
        SCOPED_TRACE(saved);
        // With 30 as the next level, level 20 counts as played.
        Show(30, saved, false);
        EXPECT_EQ(button->State(), LevelButtonState::Played);
        EXPECT_EQ(button->ShownStars(), lit);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(button->stars[i]->Object().ActiveSelf());
            EXPECT_EQ(button->stars[i]->sprite,
                      int(i) < lit ? button->yellowStarSprite : button->greyStarSprite);
        }
        EXPECT_TRUE(NumberShown());
        // Back at plain size: the larger scale belongs to the current level alone.
        EXPECT_FLOAT_EQ(button->GetTransform().LocalScale.x, 1);
    }
}

TEST_F(LevelButtonTest, TheCurrentLevelIsLargerWithoutStars) {
    // Two stars are saved for the level, yet the star objects are hidden altogether, not shown in
    // grey.
    Show(20, 2, false);
    EXPECT_EQ(button->State(), LevelButtonState::Current);
    EXPECT_FLOAT_EQ(button->GetTransform().LocalScale.x, LevelButton::CurrentScale);
    EXPECT_EQ(button->buttonImage->sprite, button->currentButtonSprite);
    for (platform::Image* star : button->stars) EXPECT_FALSE(star->Object().ActiveSelf());
    button->OnButtonPressed();
    EXPECT_EQ(levelsOpened, 1);
}

TEST_F(LevelButtonTest, ALockedLevelShowsNoNumberAndCannotBePressed) {
    // The next level is 19, one short of this button's 20, so the three saved stars must not show.
    Show(19, 3, false);
    EXPECT_EQ(button->State(), LevelButtonState::Locked);
    EXPECT_FALSE(button->button->Interactable);
    EXPECT_FALSE(NumberShown());
    EXPECT_EQ(button->ShownStars(), 0);
    // Calls the handler directly, which goes past the Interactable flag, so the button's own state
    // has to refuse the press.
    button->OnButtonPressed();
    Show(19, 3, true);
    EXPECT_TRUE(GiftShown()) << "a gift ahead shows on the locked button";
    button->OnButtonPressed();
    // Both counters only go up, so a sum of 0 proves that neither callback ran, with or without
    // the gift.
    EXPECT_EQ(levelsOpened + giftsOpened, 0);
}

// Once the level is reached, a press opens the gift; the number shows again without it.
TEST_F(LevelButtonTest, AGiftShowsInsteadOfTheNumberAndAPressOpensIt) {
    // The same press leads to the gift while there is one and to the level once it is gone; a gift
    // press must not open the level too.
    Show(20, 0, true);
    EXPECT_TRUE(GiftShown());
    EXPECT_FALSE(NumberShown());
    button->OnButtonPressed();
    EXPECT_EQ(giftsOpened, 1);
    EXPECT_EQ(levelsOpened, 0);
    Show(20, 0, false);
    EXPECT_FALSE(GiftShown());
    EXPECT_TRUE(NumberShown());
    button->OnButtonPressed();
    EXPECT_EQ(levelsOpened, 1);
}

}  // namespace
}  // namespace chainfall::screens_test
