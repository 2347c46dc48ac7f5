/*
 * Opens the out-of-moves popup over a level scene with a chosen coin balance, presses its buttons
 * by name and checks coins, the calls the screen recorded and whether the popup is still open. The
 * ways on are paying, watching a video, quitting or letting the free offer run out. Fake ads
 * decide whether a video is ready or watched, and can hold their results back so that presses land
 * while one is pending. Prices and move counts come from the authored configuration, so the
 * expectations follow it.
 */
#include "popups/out_of_moves_popup.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/game_configuration.h"
#include "platform/ui/graphics.h"
#include "popups/level_popups_test_support.h"
#include "progress/game_config_source.h"

namespace chainfall::screens_test {
namespace {

class OutOfMovesPopupTest : public LevelPopupsTest {
protected:
    OutOfMovesPopupTest() : cost(AuthoredGameConfiguration().ExtraMovesCost) {}

    // Loads the scene again on each call, so a test that loops over cases gets a newly shown popup
    // and a known balance every time.
    OutOfMovesPopup& Open(int coins) {
        LoadScene();
        SetCoins(coins);
        return Show<OutOfMovesPopup>(OutOfMovesPopup::Path);
    }

    const int cost;
};

TEST_F(OutOfMovesPopupTest, TellsTheMovesThePriceAndTheFreeCountdown) {
    const int moves = AuthoredGameConfiguration().NumExtraMoves;
    OutOfMovesPopup& popup = Open(500);
    EXPECT_EQ(popup.numMovesText->Value, "+ " + std::to_string(moves));
    EXPECT_EQ(popup.questionText->Value, "Add " + std::to_string(moves) + " moves to continue?");
    EXPECT_EQ(popup.priceText->Value, std::to_string(cost));
    EXPECT_EQ(popup.txtTimeFree->Value, "Free (10)");
    EXPECT_TRUE(Shown(popup, "OnWatchButtonPressed"));
}

TEST_F(OutOfMovesPopupTest, TheFreeOfferCountsDownAndGoesAfterTenAndAHalfSeconds) {
    OutOfMovesPopup& popup = Open(500);  // 0.3 s in
    struct Step {
        float wait;
        const char* text;
        bool shown;
    };
    // The waits add up on top of the 0.3 s spent in Open: the checks fall at 0.7, 5.7, 10.2 and
    // 11.0 s, the last two on either side of the 10.5 s end. The label stays at "Free (1)" because
    // the button is hidden instead of counting to zero.
    for (const Step& s : std::vector<Step>{{0.4f, "Free (10)", true},
                                           {5.0f, "Free (5)", true},
                                           {4.5f, "Free (1)", true},
                                           {0.8f, "Free (1)", false}}) {
        Run(s.wait);
        EXPECT_EQ(popup.txtTimeFree->Value, s.text) << s.wait;
        EXPECT_EQ(Shown(popup, "OnWatchButtonPressed"), s.shown) << s.wait;
    }
    EXPECT_FALSE(popup.isVideoReward);
}

TEST_F(OutOfMovesPopupTest, NoReadyAdOffersNothingFree) {
    // Set before opening, because the button is checked right after the show.
    ads.RewardedReady = false;
    EXPECT_FALSE(Shown(Open(500), "OnWatchButtonPressed"));
}

TEST_F(OutOfMovesPopupTest, BuyingPaysWithEnoughCoinsAndOpensTheShopWithTooFew) {
    // With a price of zero the cost - 1 row would be a negative balance and no row would stand for
    // too few coins.
    ASSERT_GT(cost, 0);
    struct Case {
        int coins;
        bool bought;
    };
    // The rows sit on the boundary: a balance of exactly the price buys and leaves 0, while one
    // coin less leaves the balance alone, opens the shop and keeps this popup open.
    for (const Case& c : std::vector<Case>{{cost, true}, {cost + 1, true}, {cost - 1, false}, {0, false}}) {
        OutOfMovesPopup& popup = Open(c.coins);
        Press(popup, "OnBuyButtonPressed");
        Run(0.3f);
        EXPECT_EQ(Coins(), c.bought ? c.coins - cost : c.coins) << c.coins;
        // The expected count is per case, not a running total, so the record of calls has to start
        // empty after each Open.
        EXPECT_EQ(Calls("ContinueGame"), c.bought ? 1 : 0) << c.coins;
        EXPECT_EQ(Calls("OpenCoinsPopup"), c.bought ? 0 : 1) << c.coins;
        EXPECT_EQ(IsOpen<OutOfMovesPopup>(), !c.bought) << c.coins;
    }
}

TEST_F(OutOfMovesPopupTest, PressingBuyAgainDuringTheInterstitialPaysOnce) {
    // Enough for three purchases, so a second charge could not fail merely for lack of coins.
    OutOfMovesPopup& popup = Open(cost * 3);
    // Results are held until ReleaseResults, so all four presses fall between the first purchase
    // and its ad's end.
    ads.HoldResults = true;
    Press(popup, "OnBuyButtonPressed");
    Press(popup, "OnBuyButtonPressed");
    Press(popup, "OnWatchButtonPressed");
    Press(popup, "OnQuitButtonPressed");
    ads.ReleaseResults();
    EXPECT_EQ(Coins(), cost * 2);
    // Comparing the whole list also shows that the watch and quit presses led to no call of their
    // own.
    EXPECT_EQ(screen->calls, std::vector<std::string>{"ContinueGame"});
}

TEST_F(OutOfMovesPopupTest, AWatchedVideoContinuesAndOneNotWatchedTakesTheFreeOfferAway) {
    struct Case {
        bool watched;
        std::vector<std::string> calls;
    };
    for (const Case& c : std::vector<Case>{{true, {"ContinueGame"}}, {false, {}}}) {
        // A balance of zero shows that continuing by video needs no coins.
        OutOfMovesPopup& popup = Open(0);
        ads.RewardedWatched = c.watched;
        Press(popup, "OnWatchButtonPressed");
        Run(0.4f);
        EXPECT_EQ(screen->calls, c.calls) << c.watched;
        EXPECT_EQ(IsOpen<OutOfMovesPopup>(), !c.watched) << c.watched;
        // The button is gone in both cases for different reasons: after a watched video the popup
        // has closed, after an unwatched one it stays open without the offer.
        EXPECT_FALSE(Shown(popup, "OnWatchButtonPressed")) << c.watched;
        EXPECT_EQ(Coins(), 0);
    }
}

TEST_F(OutOfMovesPopupTest, QuittingHandsOverToTheLosePopup) {
    OutOfMovesPopup& popup = Open(500);
    Press(popup, "OnQuitButtonPressed");
    Run(0.3f);
    EXPECT_EQ(screen->calls, std::vector<std::string>{"OpenLosePopup"});
    EXPECT_FALSE(IsOpen<OutOfMovesPopup>());
}

TEST_F(OutOfMovesPopupTest, AwayFromTheLevelItsButtonsSpendNothingAndDoNothing) {
    LoadScene("Level");
    // Enough to buy, so the untouched balance below cannot be explained by a lack of coins.
    SetCoins(cost * 2);
    OutOfMovesPopup& popup = Show<OutOfMovesPopup>(OutOfMovesPopup::Path);
    for (const char* button : {"OnBuyButtonPressed", "OnWatchButtonPressed", "OnQuitButtonPressed"})
        Press(popup, button);
    Run(0.3f);
    EXPECT_EQ(Coins(), cost * 2);
    EXPECT_TRUE(IsOpen<OutOfMovesPopup>());
    EXPECT_EQ(ads.RewardedShown, 0);
}

}  // namespace
}  // namespace chainfall::screens_test
