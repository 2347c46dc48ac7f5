/*
 * Checks the refill of lives for coins and the way between the lives popup and the coin shop. The
 * fixture writes lives and coins to the preferences, loads the scene and reads the same two values
 * back after the presses. With enough coins the refill is paid and the popup closes; with too few
 * the shop takes its place and brings it back on closing.
 */
#include "popups/buy_lives_popup.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/game_configuration.h"
#include "popups/buy_coins_popup.h"
#include "popups/economy_popups_test_support.h"
#include "progress/game_config_source.h"
#include "progress/join_game_helper.h"

namespace chainfall::screens_test {
namespace {

class BuyLivesPopupTest : public EconomyPopupsTest {
protected:
    // cost is read from config, so config must stay declared before it.
    BuyLivesPopupTest() : config(AuthoredGameConfiguration()), cost(config.LivesRefillCost) {}

    void Start(int lives, int coins) {
        Prefs().SetInt(PrefKeys::NumLives, lives);
        Prefs().SetInt(PrefKeys::NumCoins, coins);
        LoadScene();
    }
    int Lives() { return Prefs().GetInt(PrefKeys::NumLives); }
    int Coins() { return Prefs().GetInt(PrefKeys::NumCoins); }

    const GameConfiguration& config;
    const int cost;
};

TEST_F(BuyLivesPopupTest, EnoughCoinsRefillTheLivesAndTheShopWaitsForTooFew) {
    ASSERT_GT(cost, 0);
    ASSERT_GT(config.MaxLives, 2);
    struct Case {
        int coins;
        bool refilled;
    };
    // The middle case leaves a balance of exactly 0, and the last one is a single coin short.
    for (const Case& c : std::vector<Case>{{cost + 50, true}, {cost, true}, {cost - 1, false}}) {
        Start(2, c.coins);
        TraceRecorder trace;
        auto& popup = Show<BuyLivesPopup>(BuyLivesPopup::Path);
        EXPECT_EQ(popup.refillCostText->Value, std::to_string(cost));
        Press(popup, "OnRefillButtonPressed");
        Run(0.6f);
        EXPECT_FALSE(IsOpen<BuyLivesPopup>()) << c.coins;
        EXPECT_EQ(Lives(), c.refilled ? config.MaxLives : 2) << c.coins;
        EXPECT_EQ(Coins(), c.refilled ? c.coins - cost : c.coins) << c.coins;
        EXPECT_EQ(trace.Played("BuyCoinsButton"), c.refilled) << c.coins;
        // The lives popup closes in both outcomes; what differs is whether the shop opens after
        // it.
        EXPECT_EQ(IsOpen<BuyCoinsPopup>(), !c.refilled) << c.coins;
    }
}

TEST_F(BuyLivesPopupTest, TheCoinShopHandsBackToTheLivesWhenItCloses) {
    Start(1, 0);
    TraceRecorder trace;
    Press(Show<BuyLivesPopup>(BuyLivesPopup::Path), "OnRefillButtonPressed");
    Run(0.3f);
    auto* shop = GameManager::Instance()->GetDialog<BuyCoinsPopup>();
    ASSERT_NE(shop, nullptr);
    Press(*shop, "OnCloseButtonPressed");
    Run(0.6f);
    EXPECT_FALSE(IsOpen<BuyCoinsPopup>());
    EXPECT_TRUE(IsOpen<BuyLivesPopup>());
    // One opening comes from the test, the other from the shop as it closes.
    EXPECT_EQ(trace.PopupCount(BuyLivesPopup::Path), 2);
    EXPECT_EQ(Lives(), 1);
}

TEST_F(BuyLivesPopupTest, FullLivesCannotBeBoughtAndAReusedPopupOffersTheRefillAgain) {
    Start(config.MaxLives, cost * 10);
    auto& popup = Show<BuyLivesPopup>(BuyLivesPopup::Path);
    EXPECT_FALSE(popup.refillButton->Interactable);
    // Called directly, since the disabled button no longer passes a press on. The handler must
    // refuse full lives by itself, though there are coins for ten refills.
    popup.OnRefillButtonPressed();
    EXPECT_EQ(Coins(), cost * 10);
    popup.ClickCloseDialog();
    Run(0.3f);

    // One life below the maximum makes a refill possible again. The same popup object is shown, so
    // it has to enable the button it disabled earlier.
    CheckForFreeLives::Find()->RemoveLife();
    Show<BuyLivesPopup>(BuyLivesPopup::Path);
    EXPECT_TRUE(popup.refillButton->Interactable);
}

TEST_F(BuyLivesPopupTest, PressingAgainWhileTheAdPlaysPaysOnce) {
    Start(1, cost * 3);
    auto& popup = Show<BuyLivesPopup>(BuyLivesPopup::Path);
    // With the ad result held back, the next two attempts arrive before the refill is finished.
    // Three times the cost is at hand, so a second payment would show in the balance.
    ads.HoldResults = true;
    Press(popup, "OnRefillButtonPressed");
    EXPECT_FALSE(popup.refillButton->Interactable);
    Press(popup, "OnRefillButtonPressed");
    // Goes past the disabled button, so the handler needs its own guard too.
    popup.OnRefillButtonPressed();
    ads.ReleaseResults();
    EXPECT_EQ(Lives(), config.MaxLives);
    EXPECT_EQ(Coins(), cost * 2);
}

}  // namespace
}  // namespace chainfall::screens_test
