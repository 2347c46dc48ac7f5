/*
 * Checks the offer of a jelly, which can be bought with coins, earned by watching a video or
 * turned down with a retry. The popup reports its outcome through two callbacks, and the tests
 * count those calls next to the coin balance. Once a choice has gone through, further presses must
 * have no effect.
 */
#include "popups/buy_jelly_popup.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/game_configuration.h"
#include "platform/ui/graphics.h"
#include "popups/level_popups_test_support.h"
#include "progress/game_config_source.h"

namespace chainfall::screens_test {
namespace {

class BuyJellyPopupTest : public LevelPopupsTest {
protected:
    BuyJellyPopupTest() : price(AuthoredGameConfiguration().BuyJellyPrice) {}

    // Reloads the scene and clears the counters, so that a loop can use it for several cases. The
    // callbacks are set after Show, on the popup it returns.
    BuyJellyPopup& Open(int coins) {
        LoadScene();
        SetCoins(coins);
        jellies = retries = 0;
        BuyJellyPopup& popup = Show<BuyJellyPopup>(BuyJellyPopup::Path);
        popup.SetCallbackJelly([this] { ++jellies; }, [this] { ++retries; });
        return popup;
    }

    const int price;
    int jellies = 0;
    int retries = 0;
};

TEST_F(BuyJellyPopupTest, BuyingPaysWithEnoughCoinsAndOpensTheShopWithTooFew) {
    ASSERT_GT(price, 0);
    struct Case {
        int coins;
        bool bought;
    };
    // A balance equal to the price is enough, and one coin less is not.
    for (const Case& c : std::vector<Case>{{price, true}, {price * 2, true}, {price - 1, false}}) {
        BuyJellyPopup& popup = Open(c.coins);
        EXPECT_EQ(popup.txtPrize->Value, std::to_string(price));
        Press(popup, "OnClickBuy");
        // After a purchase the second press must not pay again. With too few coins the popup stays
        // open, so both presses ask for the shop, hence the 2 below.
        Press(popup, "OnClickBuy");
        Run(0.3f);
        EXPECT_EQ(Coins(), c.bought ? c.coins - price : c.coins) << c.coins;
        EXPECT_EQ(jellies, c.bought ? 1 : 0) << c.coins;
        EXPECT_EQ(Calls("OpenCoinsPopup"), c.bought ? 0 : 2) << c.coins;
        EXPECT_EQ(IsOpen<BuyJellyPopup>(), !c.bought) << c.coins;
    }
}

TEST_F(BuyJellyPopupTest, TheFreeJellyIsOfferedForFiveSeconds) {
    BuyJellyPopup& popup = Open(0);
    EXPECT_EQ(popup.txtTimeFree->Value, "Free (5)");
    // The label counts down in whole seconds: 5 at the start, 3 after two of them.
    Run(2.0f);
    EXPECT_EQ(popup.txtTimeFree->Value, "Free (3)");
    EXPECT_TRUE(Shown(popup, "OnClickWatch"));
    Run(2.8f);
    EXPECT_FALSE(Shown(popup, "OnClickWatch"));
    EXPECT_FALSE(popup.onWait);
}

TEST_F(BuyJellyPopupTest, AWatchedVideoGivesTheJellyFreeAndOneNotWatchedNothing) {
    for (bool watched : {true, false}) {
        BuyJellyPopup& popup = Open(0);
        ads.RewardedWatched = watched;
        Press(popup, "OnClickWatch");
        Run(0.3f);
        EXPECT_EQ(jellies, watched ? 1 : 0) << watched;
        // A video broken off leaves the popup open, so the other choices remain.
        EXPECT_EQ(IsOpen<BuyJellyPopup>(), !watched) << watched;
        EXPECT_EQ(Coins(), 0);
    }
}

TEST_F(BuyJellyPopupTest, GivingUpRunsTheRetryOnceAndCloses) {
    BuyJellyPopup& popup = Open(price * 2);
    Press(popup, "OnClickRetry");
    Press(popup, "OnClickRetry");
    // There are coins enough for this purchase, so an unchanged balance shows that the closing
    // popup refused it.
    Press(popup, "OnClickBuy");
    Run(0.3f);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(jellies, 0);
    EXPECT_EQ(Coins(), price * 2);
    EXPECT_FALSE(IsOpen<BuyJellyPopup>());
}

}  // namespace
}  // namespace chainfall::screens_test
