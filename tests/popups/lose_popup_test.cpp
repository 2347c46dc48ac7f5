/*
 * Checks the lose popup's rain sound, its offer of a replay for watching a video, and its two ways
 * of leaving the level. The fake screen records the calls the popup makes, and the fake ads decide
 * whether a video is ready and when its result arrives. Several tests press a button twice,
 * because leaving takes time and a second press must not start it again.
 */
#include "popups/lose_popup.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio/sound_base.h"
#include "audio/sound_manager.h"
#include "platform/ui/graphics.h"
#include "popups/level_popups_test_support.h"

namespace chainfall::screens_test {
namespace {

class LosePopupTest : public LevelPopupsTest {
protected:
    // Counts the playing copies instead of answering yes or no, so rain started twice would show
    // up as 2.
    static int RainPlaying() {
        int playing = 0;
        for (SoundPlayer* player : SoundManager::Instance()->Effects().PlayersOf(LosePopup::RainSound))
            playing += player->IsPlaying() ? 1 : 0;
        return playing;
    }
};

// The sound is tied to the ends of the animations: silent at the request, playing after 0.3 s,
// still playing 0.1 s into the hide and silent once the hide is over.
TEST_F(LosePopupTest, RainFallsFromTheEndOfTheShowToTheEndOfTheHide) {
    LoadScene();
    LosePopup* popup = GameManager::Instance()->OnShowDialog<LosePopup>(LosePopup::Path);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(RainPlaying(), 0);
    Run(0.3f);
    EXPECT_EQ(RainPlaying(), 1);
    Run(5);  // longer than the clip: it loops
    EXPECT_EQ(RainPlaying(), 1);
    popup->OnCloseDialog();
    Run(0.1f);
    EXPECT_EQ(RainPlaying(), 1);
    Run(0.3f);
    EXPECT_EQ(RainPlaying(), 0);
}

// The popup is never closed here, so the stop at the end of the hide doesn't come. A looping sound
// would otherwise carry on into the next scene.
TEST_F(LosePopupTest, RainStopsWhenAReplayTakesTheSceneAwayWithThePopupStillOpen) {
    LoadScene();
    Show<LosePopup>(LosePopup::Path);
    ASSERT_EQ(RainPlaying(), 1);
    Press(*GameManager::Instance()->GetDialog<LosePopup>(), "OnReplayButtonPressed");
    Run(2);
    EXPECT_EQ(RainPlaying(), 0);
}

// The plain replay button is there with or without an ad; just the offer depends on one. Its group
// is active from the start but transparent, and reaches full alpha within the next 3.5 s.
TEST_F(LosePopupTest, TheReplayOfferNeedsAReadyAdAndItsGroupAppearsLate) {
    for (bool ready : {true, false}) {
        LoadScene();
        ads.RewardedReady = ready;
        LosePopup& popup = Show<LosePopup>(LosePopup::Path);
        EXPECT_EQ(popup.IsOfferShown(), ready);
        EXPECT_TRUE(Shown(popup, "OnReplayButtonPressed"));
        if (!ready) continue;
        EXPECT_EQ(popup.canReplay->Alpha, 0.f);
        Run(3.5f);
        EXPECT_EQ(popup.canReplay->Alpha, 1.f);
    }
}

TEST_F(LosePopupTest, AWatchedVideoArmsFiveMovesAndRestartsOnce) {
    struct Case {
        bool watched;
        int restarts;
    };
    for (const Case& c : std::vector<Case>{{true, 1}, {false, 0}}) {
        LoadScene();
        JoinGameHelper::levelAddMoves = 0;
        ads.RewardedWatched = c.watched;
        // Holding the results keeps the first video pending while the button is pressed again, so
        // both presses come before any answer.
        ads.HoldResults = true;
        LosePopup& popup = Show<LosePopup>(LosePopup::Path);
        Run(3.5f);
        Press(popup, "CanReplay/OnClickReplayAddMoves");
        Press(popup, "CanReplay/OnClickReplayAddMoves");
        ads.ReleaseResults();
        ads.HoldResults = false;
        EXPECT_EQ(Calls("RestartGame"), c.restarts) << c.watched;
        // The extra moves are tied to a level number: a watched video stores the current level, 7
        // in this fixture, and an unwatched one leaves the 0 set above.
        EXPECT_EQ(JoinGameHelper::levelAddMoves, c.watched ? JoinGameHelper::level : 0) << c.watched;
        EXPECT_TRUE(JoinGameHelper::AddMoves() == c.watched);
        // Lets the scene change of the restart finish before the next case loads its own scene.
        Run(2);
    }
}

// The first press decides. Neither a second close nor a replay pressed while the scene is being
// left may add a call.
TEST_F(LosePopupTest, CloseLeavesForTheLevelMapOnce) {
    LoadScene();
    LosePopup& popup = Show<LosePopup>(LosePopup::Path);
    Press(popup, "ClickCloseDialog");
    Press(popup, "ClickCloseDialog");
    Press(popup, "OnReplayButtonPressed");
    EXPECT_EQ(screen->calls, std::vector<std::string>{"ExitGame"});
    Run(2);
    EXPECT_EQ(Scene(), "Level");
}

}  // namespace
}  // namespace chainfall::screens_test
