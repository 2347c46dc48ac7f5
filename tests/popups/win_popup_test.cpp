/*
 * Plays the win popup inside a loaded scene and checks the coins it credits, its rewarded-video
 * offer, its stars and where its buttons lead. A test loads the scene, sets the balance, opens the
 * popup through ShowWin, presses buttons by name and runs frames until fades and scene changes are
 * over. Flags on ads decide how a video ends and its counters tell how many were shown. Balance,
 * level and counters live outside the popup, so each loop over cases loads the scene anew.
 */
#include "popups/win_popup.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/game_configuration.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphics.h"
#include "popups/level_popups_test_support.h"
#include "progress/game_config_source.h"
#include "widgets/star_widget.h"

namespace chainfall::screens_test {
namespace {

class WinPopupTest : public LevelPopupsTest {
protected:
    // The level is set before the popup is shown because the offer depends on it. Config and
    // sprites can be handed over only once OnShowDialog has returned the popup, so they go in
    // before the first frames run. The 0.3 seconds run here count toward the later timings.
    WinPopup& ShowWin(int level, int rewardedAdCoins = 300) {
        JoinGameHelper::level = level;
        config = AuthoredGameConfiguration();
        config.RewardedAdCoins = rewardedAdCoins;
        WinPopup* popup = GameManager::Instance()->OnShowDialog<WinPopup>(WinPopup::Path);
        EXPECT_NE(popup, nullptr);
        popup->gameConfig = &config;
        popup->enabledStarSprites.fill(&lit);
        popup->disabledStarSprites.fill(&unlit);
        Run(0.3f);
        return *popup;
    }

    GameConfiguration config;
    // Both sprites are default-built, so the tests tell them apart by address alone.
    const platform::Sprite lit{}, unlit{};
};

TEST_F(WinPopupTest, TheRewardIsCreditedAtOnceAndAWatchedVideoRaisesItOnce) {
    struct Case {
        int coin;
        int offered;
    };
    // Both cases fit the larger of four times the coins and RewardedAdCoins: 120 * 4 = 480 beats
    // 300, while 50 * 4 = 200 does not.
    for (const Case& c : std::vector<Case>{{120, 480}, {50, 300}}) {
        LoadScene();
        SetCoins(1000);
        WinPopup& popup = ShowWin(8);
        popup.SetCoin(c.coin);
        EXPECT_EQ(Coins(), 1000 + c.coin) << c.coin;
        EXPECT_EQ(popup.txtCoin->Value, "+ " + std::to_string(c.coin));
        EXPECT_EQ(popup.txtAddCoin->Value, "+" + std::to_string(c.offered));

        Press(popup, "OnClickDoubleCoin");
        // The video adds only the difference to what the win already paid: 480 - 120 = 360, or 300
        // - 50 = 250.
        EXPECT_EQ(Coins(), 1000 + c.offered) << c.coin;
        EXPECT_EQ(popup.txtCoin->Value, "+ " + std::to_string(c.offered));
        EXPECT_FALSE(popup.IsOfferShown());
        popup.OnClickDoubleCoin();
        popup.OnClickDoubleCoinAndNext();
        EXPECT_EQ(Coins(), 1000 + c.offered) << c.coin;
        EXPECT_EQ(ads.RewardedShown, 1) << c.coin;
        ads.RewardedShown = 0;
    }
}

TEST_F(WinPopupTest, AWinPaysOnceEvenWhenItsCoinsAreSetAgain) {
    LoadScene();
    SetCoins(0);
    WinPopup& popup = ShowWin(8);
    popup.SetCoin(120);
    popup.SetCoin(120);
    EXPECT_EQ(Coins(), 120);
}

TEST_F(WinPopupTest, PressingTheVideoAgainWhileItPlaysCreditsTheExtraOnce) {
    LoadScene();
    SetCoins(0);
    WinPopup& popup = ShowWin(8);
    popup.SetCoin(120);
    ads.HoldResults = true;
    Press(popup, "OnClickDoubleCoin");
    Press(popup, "OnClickDoubleCoin");
    // Results were held, so the second press came while the first video was unresolved; its
    // release adds 360 to the 120 once.
    ads.ReleaseResults();
    EXPECT_EQ(Coins(), 480);
    EXPECT_EQ(ads.RewardedShown, 1);
}

TEST_F(WinPopupTest, TheOfferStartsAtLevelSixWithAReadyAdAndItsNextGroupAppearsLate) {
    struct Case {
        int level;
        bool ready;
        bool offered;
    };
    for (const Case& c : std::vector<Case>{{5, true, false}, {6, true, true}, {6, false, false}}) {
        LoadScene();
        ads.RewardedReady = c.ready;
        WinPopup& popup = ShowWin(c.level);
        EXPECT_EQ(popup.IsOfferShown(), c.offered) << c.level;
        EXPECT_EQ(popup.canNext->Object().ActiveSelf(), c.offered) << c.level;
        if (!c.offered) continue;
        // The group is active from the start, so only its alpha and Interactable show that it is
        // still held back.
        EXPECT_EQ(popup.canNext->Alpha, 0.f);
        EXPECT_FALSE(popup.canNext->Interactable);
        Run(2.6f);  // 2.9 s after the show began
        EXPECT_EQ(popup.canNext->Alpha, 0.f);
        // This reaches 3.5 seconds, where the fade has begun and input is taken; 0.4 seconds more
        // complete it.
        Run(0.6f);
        EXPECT_GT(popup.canNext->Alpha, 0.f);
        EXPECT_TRUE(popup.canNext->Interactable);
        Run(0.4f);
        EXPECT_EQ(popup.canNext->Alpha, 1.f);
    }
}

TEST_F(WinPopupTest, AVideoNotWatchedGrantsNothingAndAsksTheAdsAgain) {
    LoadScene();
    SetCoins(0);
    WinPopup& popup = ShowWin(8);
    popup.SetCoin(120);
    ads.RewardedWatched = false;
    Press(popup, "OnClickDoubleCoin");
    EXPECT_EQ(Coins(), 120);
    EXPECT_TRUE(popup.IsOfferShown());
    // An unwatched video brings the next group in at once, without the wait of about three
    // seconds.
    EXPECT_EQ(popup.canNext->Alpha, 1.f);
    ads.RewardedReady = false;
    Press(popup, "OnClickDoubleCoin");
    EXPECT_FALSE(popup.IsOfferShown());
    EXPECT_EQ(Coins(), 120);
}

TEST_F(WinPopupTest, NextGoesToTheLevelMapOrToMapSelectionAfterTheLastLevelOfAMap) {
    struct Case {
        int level;
        const char* scene;
    };
    // Level 100 leads to 101, the first level of another map, so the player has to pick a map; 7
    // leads to 8 on the same one.
    for (const Case& c : std::vector<Case>{{7, "Level"}, {100, "SelectMap"}}) {
        LoadScene();
        WinPopup& popup = ShowWin(c.level);
        Press(popup, "OnNextButton");
        // The popup is already leaving: if this press or the replay acted too, the level would
        // rise by two or a second interstitial would show.
        Press(popup, "OnNextButton");
        popup.OnReplayButtonPressed();
        Run(2);
        EXPECT_EQ(JoinGameHelper::level, c.level + 1) << c.level;
        EXPECT_EQ(Scene(), c.scene) << c.level;
        EXPECT_EQ(ads.InterstitialsShown, 1) << c.level;
        ads.InterstitialsShown = 0;
    }
}

TEST_F(WinPopupTest, AWatchedDoubleAndNextCreditsTheExtraAndLeavesWithoutAnInterstitial) {
    LoadScene();
    SetCoins(0);
    WinPopup& popup = ShowWin(8);
    popup.SetCoin(120);
    Run(3.5f);
    Press(popup, "CanNext/OnClickDoubleCoinAndNext");
    Run(2);
    EXPECT_EQ(Coins(), 480);
    EXPECT_EQ(JoinGameHelper::level, 9);
    EXPECT_EQ(Scene(), "Level");
    EXPECT_EQ(ads.InterstitialsShown, 0);
}

TEST_F(WinPopupTest, ReplayRestartsAndCloseLeavesAfterAnInterstitial) {
    LoadScene();
    Press(ShowWin(8), "OnReplayButtonPressed");
    EXPECT_EQ(Calls("RestartGame"), 1);
    Run(2);

    WinPopup& popup = ShowWin(8);
    Press(popup, "ClickCloseDialog");
    Press(popup, "ClickCloseDialog");
    EXPECT_EQ(ads.InterstitialsShown, 1);
    EXPECT_EQ(Calls("ExitGame"), 1);
    Run(2);
    EXPECT_EQ(Scene(), "Level");
}

TEST_F(WinPopupTest, StarsBeyondTheCountAreUnlitAndStopSparkling) {
    for (int stars = 0; stars <= 3; ++stars) {
        LoadScene();
        WinPopup& popup = ShowWin(8);
        popup.SetStars(stars);
        for (size_t i = 0; i < 3; ++i) {
            // This bool hides the sprite of the same name, so the check goes through unlit: with
            // two stars, indexes 0 and 1 must differ from it and index 2 must match.
            const bool lit = int(i) < stars;
            EXPECT_EQ(popup.stars[i]->sprite == &unlit, !lit) << stars << " star " << i;
            EXPECT_EQ(popup.starParticles[i]->Object().ActiveSelf(), lit) << stars << " star " << i;
        }
    }
}

TEST_F(WinPopupTest, AReusedPopupLightsEveryStarAgainBeforeItsNewCount) {
    LoadScene();
    WinPopup& popup = ShowWin(8);
    popup.SetStars(1);
    popup.OnCloseDialog();
    Run(0.3f);
    // The same address proves that the popup was reused; a new one would never have had the two
    // stars that SetStars(1) turned off.
    ASSERT_EQ(&ShowWin(8), &popup);
    popup.SetStars(3);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(popup.stars[i]->sprite, &lit) << i;
}

}  // namespace
}  // namespace chainfall::screens_test
