// The award notice that closes itself, and the skip offer of the award sequence.
#include <gtest/gtest.h>

#include "popups/end_game_award_popup.h"
#include "popups/level_popups_test_support.h"
#include "popups/skip_complete_popup.h"

namespace chainfall::screens_test {
namespace {

using LevelNoticesTest = LevelPopupsTest;

// The checks at 1.4 s and 1.6 s stand on either side of the close. The manager is asked directly,
// so the time counts from the request itself.
TEST_F(LevelNoticesTest, TheAwardNoticeClosesItselfAfterOneAndAHalfSeconds) {
    LoadScene();
    GameManager::Instance()->OnShowDialog<EndGameAwardPopup>(EndGameAwardPopup::Path);
    Run(1.4f);
    EXPECT_TRUE(IsOpen<EndGameAwardPopup>());
    Run(0.2f);
    EXPECT_FALSE(IsOpen<EndGameAwardPopup>());
}

// At the last check at least 2 s have passed since the first showing, so its 1.5 s timer would
// have closed the notice if it had outlived the early close.
TEST_F(LevelNoticesTest, AnAwardNoticeClosedEarlyAndShownAgainStaysItsFullTime) {
    LoadScene();
    auto& popup = Show<EndGameAwardPopup>(EndGameAwardPopup::Path);
    popup.OnCloseDialog();
    Run(1.0f);
    Show<EndGameAwardPopup>(EndGameAwardPopup::Path);
    Run(1.0f);
    EXPECT_TRUE(IsOpen<EndGameAwardPopup>());
}

// The skip waits for the slide: nothing at 0.7 s, one call at 0.9 s. The second tap lands during
// the slide and must not queue another.
TEST_F(LevelNoticesTest, SkipTappedTwiceSkipsOnceWhenThePanelHasSlidAway) {
    LoadScene();
    auto& popup = Show<SkipCompletePopup>(SkipCompletePopup::Path);
    Press(popup, "OnClickSkip");
    Press(popup, "OnClickSkip");
    Run(0.7f);
    EXPECT_EQ(Calls("OnSkipCompleteGame"), 0);
    Run(0.2f);
    EXPECT_EQ(Calls("OnSkipCompleteGame"), 1);
    Run(0.3f);
    EXPECT_FALSE(IsOpen<SkipCompletePopup>());
    EXPECT_EQ(Calls("OnSkipCompleteGame"), 1);
}

// Closing at 0.3 s interrupts the slide, and a skip still pending from it must not reach the
// screen.
TEST_F(LevelNoticesTest, ASkipPopupHiddenWhileSlidingSkipsNothing) {
    LoadScene();
    auto& popup = Show<SkipCompletePopup>(SkipCompletePopup::Path);
    Press(popup, "OnClickSkip");
    Run(0.3f);
    GameManager::Instance()->CloseDialog<SkipCompletePopup>();
    Run(1.0f);
    EXPECT_EQ(Calls("OnSkipCompleteGame"), 0);
}

// The kept popup was left slid away with its flag set. Showing it must reset both, or the panel
// would be out of place and ignore taps. The total of 2 is one skip per showing.
TEST_F(LevelNoticesTest, AShownAgainSkipPopupStartsInPlaceAndTakesATapAgain) {
    LoadScene();
    auto& popup = Show<SkipCompletePopup>(SkipCompletePopup::Path);
    Press(popup, "OnClickSkip");
    Run(1.2f);
    ASSERT_EQ(&Show<SkipCompletePopup>(SkipCompletePopup::Path), &popup);
    EXPECT_EQ(popup.panel->GetTransform().LocalPosition.x, 0.f);
    EXPECT_FALSE(popup.onSkip);
    Press(popup, "OnClickSkip");
    Run(1.0f);
    EXPECT_EQ(Calls("OnSkipCompleteGame"), 2);
}

}  // namespace
}  // namespace chainfall::screens_test
