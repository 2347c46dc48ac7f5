/*
 * Checks that a level's gift is paid out once, whether claimed plainly or doubled by a rewarded
 * ad. A stored flag for level 14 marks the gift as waiting; each test compares the coin and
 * powerup holdings before and after the presses, and the flag decides whether a later showing can
 * still pay.
 */
#include "popups/reward_popup.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/game_object.h"
#include "popups/reward_popups_test_support.h"
#include "progress/gift_reward.h"

namespace chainfall::screens_test {
namespace {

class RewardPopupTest : public RewardPopupsTest {
protected:
    RewardPopupTest() {
        Prefs().SetInt(PrefKeys::NumCoins, 100);
        Prefs().SetInt(PrefKeys::LevelGift(14), 1);
        LoadScene();
    }
    // Calls the game manager directly because the popup needs a Gift argument, which the shared
    // Show helper does not pass on.
    RewardPopup& Open(PowerupItemConfig reward) {
        RewardPopup* popup = GameManager::Instance()->OnShowDialog<RewardPopup>(
            RewardPopup::Path, RewardPopup::Gift{reward, 14});
        EXPECT_NE(popup, nullptr);
        Run(0.3f);
        return *popup;
    }
};

TEST_F(RewardPopupTest, AGiftIsCreditedOnceClaimedOrDoubledAndThenGone) {
    struct Case {
        PowerupItemConfig reward;
        const char* button;
        PowerupItemConfig credited;
    };
    // Doubling turns 2 bombs into 4 and 150 coins into 300. Coins go to the balance, so the last
    // case takes it from 100 to 400.
    const std::vector<Case> cases = {
        {{PowerupType::Bomb, 2}, "OnClickDouble", {PowerupType::Bomb, 4}},
        {{PowerupType::Bomb, 2}, "OnClickClaim", {PowerupType::Bomb, 2}},
        {{PowerupType::Coin, 150}, "OnClickDouble", {PowerupType::Coin, 300}},
    };
    for (const Case& c : cases) {
        // The previous case used the gift up, so it has to be marked as waiting again.
        Prefs().SetInt(PrefKeys::LevelGift(14), 1);
        const auto before = Holdings();
        RewardPopup& popup = Open(c.reward);
        EXPECT_EQ(popup.itemReward.amount->Value, "x" + std::to_string(c.reward.value));
        Press(popup, c.button);
        // No time runs between the presses, so the popup is still there to receive the second one.
        Press(popup, c.button);
        Run(0.5f);
        EXPECT_EQ(Holdings(), With(before, c.credited)) << c.button;
        EXPECT_FALSE(IsOpen<RewardPopup>()) << c.button;
        EXPECT_FALSE(GiftReward::IsWaiting(14));
        EXPECT_EQ(Stock(PowerupType::Coin), 0) << "coins never touch the powerup keys";

        // The flag is deliberately not set again here, so this claim must add nothing to what was
        // credited above.
        RewardPopup& again = Open(c.reward);  // the same gift once more, as after a relaunch
        Press(again, "OnClickClaim");
        Run(0.5f);
        EXPECT_EQ(Holdings(), With(before, c.credited)) << "a gone gift gives nothing";
    }
}

TEST_F(RewardPopupTest, AnUnwatchedAdGivesNothingAndLeavesTheGift) {
    ads.RewardedWatched = false;
    const auto before = Holdings();
    RewardPopup& popup = Open({PowerupType::Swap, 1});
    Press(popup, "OnClickDouble");
    Run(0.5f);
    EXPECT_EQ(Holdings(), before);
    EXPECT_TRUE(IsOpen<RewardPopup>());
    EXPECT_TRUE(GiftReward::IsWaiting(14));
    Press(popup, "OnClickClaim");
    Run(0.5f);
    // The claim pays the plain amount of 1: the failed attempt to double neither used the gift up
    // nor changed its size.
    EXPECT_EQ(Holdings(), With(before, {PowerupType::Swap, 1}));
}

TEST_F(RewardPopupTest, TwoWatchedAdsDoubleOnce) {
    // Both presses happen before any ad result arrives; releasing them must turn 3 into 6 once,
    // not pay 6 twice.
    ads.HoldResults = true;
    const auto before = Holdings();
    RewardPopup& popup = Open({PowerupType::Crusher, 3});
    Press(popup, "OnClickDouble");
    Press(popup, "OnClickDouble");
    ads.ReleaseResults();
    Run(0.5f);
    EXPECT_EQ(Holdings(), With(before, {PowerupType::Crusher, 6}));
}

}  // namespace
}  // namespace chainfall::screens_test
