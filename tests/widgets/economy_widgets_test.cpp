/*
 * Runs the coin, lives and rewarded-ad widgets in a live scene, on top of the real coin system and
 * lives timer and a fake ads service. Each test builds a widget, links it by hand to the fixture's
 * objects, acts on it, and then checks its texts, its visible parts or the stored preferences.
 * Balances and lives are kept in the runtime's preferences, so a test sets its starting values
 * there. Popups are not opened: the widgets' OpenPopup hook records the requested path in
 * `opened`.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/services/fake_ads_service.h"
#include "platform/ui/graphics.h"
#include "progress/ads_provider.h"
#include "progress/check_for_free_lives.h"
#include "progress/coins_system.h"
#include "progress/economy_test_support.h"
#include "progress/join_game_helper.h"
#include "screens/screens_test_support.h"
#include "widgets/buy_coins_widget.h"
#include "widgets/buy_lives_widget.h"
#include "widgets/rewarded_ad_button.h"

namespace chainfall::screens_test {
namespace {

class EconomyWidgetsTest : public RuntimeTest {
protected:
    EconomyWidgetsTest() {
        // The coin system and the ads provider are given plain pointers to members of this
        // fixture, so both links hold only while the fixture lives.
        coins.GameConfig = &config;
        AdsProvider::Set(&ads);
    }
    // The widgets leave the coins they listen to before those go.
    ~EconomyWidgetsTest() override {
        // `coins` is a member of this class and is destroyed before anything the base class holds,
        // so the scene's objects have to be cleared here, while it still exists.
        runtime.CurrentScene().Clear();
        // The provider is reached through static calls and would otherwise keep pointing at the
        // destroyed `ads` when the next test runs.
        AdsProvider::Set(nullptr);
    }

    CheckForFreeLives& AddTimer() {
        platform::GameObject& object = runtime.CurrentScene().CreateObject("FreeLives");
        // The object is off while the component is added and linked, so that the timer becomes
        // active only once its config and coin system are set.
        object.SetActive(false);
        auto& timer = object.AddComponent<CheckForFreeLives>();
        timer.gameConfig = &config;
        timer.coinsSystem = &coins;
        object.SetActive(true);
        return timer;
    }
    // Clicks the child's Button, so the wiring from button to handler is tested as well. Neither
    // the child nor its Button is checked for null: a wrong name crashes the test.
    static void Press(platform::GameObject& root, const std::string& name) {
        root.FindChild(name)->GetComponent<platform::Button>()->Click();
    }
    platform::Preferences& Prefs() { return runtime.Prefs(); }

    GameConfiguration config = economy_test::TestConfig();
    CoinsSystem coins;
    platform::FakeAdsService ads;
    std::vector<std::string> opened;
};

TEST_F(EconomyWidgetsTest, TheCoinWidgetShowsTheBalanceWithSeparatorsAndFollowsIt) {
    auto& widget = BuyCoinsWidget::Build(runtime.CurrentScene().CreateObject("Coins"));
    widget.coinsSystem = &coins;
    widget.OpenPopup = [this](const std::string& path) { opened.push_back(path); };
    // The links are set before the first step, and the label is read only after it.
    runtime.Step();
    EXPECT_EQ(widget.numCoinsText->Value, "500") << "a first run starts with the initial coins";
    EXPECT_EQ(Prefs().GetInt(PrefKeys::NumCoins), 500);
    // 500 + 1,234,067 = 1,234,567. No step follows, so the label must change during the purchase
    // itself.
    coins.BuyCoins(1234067);
    EXPECT_EQ(widget.numCoinsText->Value, "1,234,567");
    Press(widget.Object(), "OnBuyButtonPressed");
    EXPECT_EQ(opened, std::vector<std::string>{"Popups/BuyCoinsPopup"});

    // The cases sit on both sides of the first separator, 999 and 1,000, and end at the largest
    // 32-bit int.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {100000, "100,000"}, {2147483647, "2,147,483,647"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(BuyCoinsWidget::FormatCoins(value), text);
}

TEST_F(EconomyWidgetsTest, TheLivesWidgetShowsLivesAndTheTimeToTheNextOne) {
    // Stored before the timer is made, so that the timer starts with full lives.
    Prefs().SetInt(PrefKeys::NumLives, 5);
    CheckForFreeLives& timer = AddTimer();
    auto& widget = BuyLivesWidget::Build(runtime.CurrentScene().CreateObject("Lives"));
    widget.gameConfig = &config;
    widget.freeLivesChecker = &timer;
    widget.OpenPopup = [this](const std::string& path) { opened.push_back(path); };
    runtime.Step();
    EXPECT_EQ(widget.numLivesText->Value, "5");
    EXPECT_EQ(widget.timeToNextLifeText->Value, "Full");
    EXPECT_FALSE(widget.buttonImage->ActiveSelf());
    // The handler is called directly because its button image is hidden at full lives; it must
    // still refuse to open the popup.
    widget.OnBuyButtonPressed();
    EXPECT_TRUE(opened.empty()) << "nothing to buy at full lives";

    timer.RemoveLife();
    EXPECT_EQ(widget.numLivesText->Value, "4");
    EXPECT_EQ(widget.timeToNextLifeText->Value, "20:00");
    EXPECT_TRUE(widget.buttonImage->ActiveSelf());
    // A little more than one second, so exactly one second has dropped off the 20:00 countdown.
    Run(1.05f);
    EXPECT_EQ(widget.timeToNextLifeText->Value, "19:59");
    Press(widget.Object(), "OnBuyButtonPressed");
    EXPECT_EQ(opened, std::vector<std::string>{"Popups/BuyLivesPopup"});

    Prefs().SetInt(PrefKeys::NumCoins, 1000);
    timer.RefillLives();
    EXPECT_EQ(widget.numLivesText->Value, "5");
    EXPECT_EQ(widget.timeToNextLifeText->Value, "Full");
    EXPECT_FALSE(widget.buttonImage->ActiveSelf());

    // Minutes do not roll over into hours, so 4500 seconds read 75:00, and a negative time is
    // shown as 00:00.
    const std::vector<std::pair<int, std::string>> cases = {{0, "00:00"},    {59, "00:59"},   {61, "01:01"},
                                                            {1200, "20:00"}, {4500, "75:00"}, {-3, "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(BuyLivesWidget::FormatTimeLeft(seconds), text);
}

TEST_F(EconomyWidgetsTest, ARewardedVideoGivesCoinsOnlyWhenWatched) {
    auto& button = RewardedAdButton::Build(runtime.CurrentScene().CreateObject("Reward"));
    button.gameConfig = &config;
    button.coinsSystem = &coins;
    std::vector<std::string> alerts;
    button.ShowAlert = [&alerts](const std::string& text) { alerts.push_back(text); };
    Prefs().SetInt(PrefKeys::NumCoins, 40);
    runtime.Step();
    EXPECT_TRUE(button.content->ActiveSelf());

    // The fake now reports a video that was closed early, so the balance of 40 must stay. The
    // watched one after it adds 100, giving 140, and the single alert shows that the first video
    // raised none.
    ads.RewardedWatched = false;
    button.ShowRewardedAd();
    EXPECT_EQ(Prefs().GetInt(PrefKeys::NumCoins), 40);
    ads.RewardedWatched = true;
    Press(button.Object(), "ShowRewardedAd");
    EXPECT_EQ(Prefs().GetInt(PrefKeys::NumCoins), 140);
    EXPECT_EQ(alerts, std::vector<std::string>{"You earned 100 coins!"});

    ads.RewardedReady = false;
    // Readiness is noticed during a step, so the changed flag has no visible effect before this.
    runtime.Step();
    EXPECT_FALSE(button.content->ActiveSelf()) << "hidden while no video is ready";
}

TEST_F(EconomyWidgetsTest, AVideoThatEndsAfterTheButtonWentRewardsNobody) {
    auto& button = RewardedAdButton::Build(runtime.CurrentScene().CreateObject("Reward"));
    button.coinsSystem = &coins;
    button.gameConfig = &config;
    Prefs().SetInt(PrefKeys::NumCoins, 40);
    // The fake keeps the result back until ReleaseResults, which lets the button be destroyed
    // while its video is still running. The step after Destroy completes the removal, so the late
    // result arrives with the button gone and must not touch the balance of 40.
    ads.HoldResults = true;
    button.ShowRewardedAd();
    platform::GameObject::Destroy(button.Object());
    runtime.Step();
    ads.ReleaseResults();
    EXPECT_EQ(Prefs().GetInt(PrefKeys::NumCoins), 40);
}

}  // namespace
}  // namespace chainfall::screens_test
