/*
 * Spins the prize wheel for coins or for a watched ad and checks that the credited prize is the
 * one that ends up under the pointer. The prize is fixed and credited when the spin starts, and
 * the turning afterwards only has to land on it; until then the buttons are locked. Expected
 * holdings are worked out from the configured reward at the popup's index, less the price for a
 * paid spin. The landing is measured from where the prizes stand on the canvas, independently of
 * that index.
 */
#include "popups/spin_popup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/game_configuration.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "popups/buy_coins_popup.h"
#include "popups/reward_popups_test_support.h"
#include "progress/game_config_source.h"
#include "widgets/wheel_circle.h"

namespace chainfall::screens_test {
namespace {

class SpinPopupTest : public RewardPopupsTest {
protected:
    SpinPopupTest() : config(AuthoredGameConfiguration()), price(config.SpinPrice) { LoadScene(); }

    SpinPopup& Open(int coins) {
        Prefs().SetInt(PrefKeys::NumCoins, coins);
        return Show<SpinPopup>(SpinPopup::Path);
    }
    // The segment whose prize is drawn straight above the wheel's centre, where the pointer is.
    static int SegmentAtThePointer(SpinPopup& popup) {
        const platform::Vec2 centre = CanvasCentre(popup.wheel->Object());
        for (int segment = 0; segment < SpinWheel::Segments; ++segment) {
            const platform::Vec2 at = CanvasCentre(*popup.items[size_t(segment)].root);
            // The height test rules out a prize straight below the centre, which would have the
            // same x; the tolerance of 1 absorbs rounding in the rotation.
            if (at.y > centre.y + 1 && std::fabs(at.x - centre.x) < 1) return segment;
        }
        ADD_FAILURE() << "no prize straight above the centre";
        return -1;
    }
    static platform::Vec2 CanvasCentre(platform::GameObject& object) {
        return object.GetComponent<platform::RectTransform>()->CanvasCentre();
    }
    // True only when all three buttons are off, so a false result means at least one can be used,
    // not that all can.
    static bool Locked(SpinPopup& popup) {
        return !popup.btSpin->Interactable && !popup.btClose->Interactable && !popup.btWatch->Interactable;
    }
    // Runs a started spin to its end and checks that the prize under the pointer was credited.
    void ExpectLandingOnThePrize(SpinPopup& popup, std::array<int, 5> before, int charged) {
        ASSERT_TRUE(popup.IsSpinning());
        const PowerupItemConfig& prize = config.spinRewards[size_t(popup.Index())];
        auto expected = With(before, prize);
        // Slot 0 holds the coins. With a price of 30 and a prize of 50 coins, for example, the
        // balance is expected to rise by 20.
        expected[0] -= charged;
        EXPECT_EQ(Holdings(), expected) << "credited as the spin starts";
        Run(WheelCircle::SpinTime / 2);
        EXPECT_TRUE(Locked(popup)) << "locked while it turns";
        // The extra half second leaves room for the end of the spin to be handled.
        Run(WheelCircle::SpinTime / 2 + 0.5f);
        EXPECT_FALSE(popup.IsSpinning());
        EXPECT_FALSE(Locked(popup));
        EXPECT_EQ(SegmentAtThePointer(popup), popup.Index());
        EXPECT_EQ(popup.itemReward.amount->Value, "x" + std::to_string(prize.value));
        EXPECT_EQ(Holdings(), expected) << "nothing more at the end";
    }

    // Must stay declared before price, which is initialised from it.
    const GameConfiguration& config;
    const int price;
};

TEST_F(SpinPopupTest, ACoinSpinChargesOnceAndLandsOnThePrizeItCredits) {
    // The popup's index is used to look up the reward, so there must be one reward for each
    // segment.
    ASSERT_EQ(config.spinRewards.size(), size_t(SpinWheel::Segments));
    ASSERT_GT(price, 0);
    SpinPopup& popup = Open(5000);
    EXPECT_EQ(popup.items[3].amount->Value, std::to_string(config.spinRewards[3].value));
    // Repeated so that the match is not down to one lucky landing. Each pass pays for two spins,
    // twelve in all, and the balance has to last for them.
    for (int spin = 0; spin < 6; ++spin) {
        TraceRecorder trace;
        const auto before = Holdings();
        Press(popup, "OnClickSpin");
        Run(0.1f);
        EXPECT_TRUE(trace.Played("BuyCoinsButton"));
        ExpectLandingOnThePrize(popup, before, price);
        Press(popup, "OnClickSpin");  // pressed again only after the end: a new spin
        Run(0.1f);
        ASSERT_TRUE(popup.IsSpinning());
        // Lets the second spin end, otherwise the next pass would press a locked button.
        Run(WheelCircle::SpinTime + 0.5f);
    }
}

TEST_F(SpinPopupTest, PressingDuringASpinStartsNothing) {
    SpinPopup& popup = Open(5000);
    Press(popup, "OnClickSpin");
    Run(1);
    const auto during = Holdings();
    Press(popup, "OnClickSpin");
    Press(popup, "OnClickWatch");
    // Called directly as well, because a press may be stopped by the locked button while these
    // calls reach the methods themselves.
    popup.OnClickSpin();
    popup.OnClickWatch();
    Run(0.5f);
    EXPECT_EQ(Holdings(), during);
    EXPECT_EQ(ads.RewardedShown, 0);
}

TEST_F(SpinPopupTest, TooFewCoinsOpenTheShopAndChargeNothing) {
    // A balance equal to the price is listed as too few: a spin needs at least one coin more than
    // it costs.
    for (int coins : {price, price - 1, 0}) {
        SpinPopup& popup = Open(coins);
        const auto before = Holdings();
        Press(popup, "OnClickSpin");
        Run(0.5f);
        EXPECT_FALSE(popup.IsSpinning()) << coins;
        EXPECT_EQ(Holdings(), before) << coins;
        EXPECT_TRUE(IsOpen<BuyCoinsPopup>()) << coins;
        // Closes the shop so that the next case finds it open only if its own press opened it.
        GameManager::Instance()->GetDialog<BuyCoinsPopup>()->OnCloseDialog();
        Run(0.5f);
    }
}

TEST_F(SpinPopupTest, AWatchedAdSpinsForFreeAndAnUnwatchedOneSpinsNothing) {
    SpinPopup& popup = Open(20);
    ads.RewardedWatched = false;
    const auto before = Holdings();
    Press(popup, "OnClickWatch");
    Run(0.5f);
    EXPECT_FALSE(popup.IsSpinning());
    EXPECT_EQ(Holdings(), before);
    EXPECT_FALSE(Locked(popup));

    ads.RewardedWatched = true;
    Press(popup, "OnClickWatch");
    Run(0.1f);
    // The holdings taken before the unwatched ad still serve as the baseline, since that attempt
    // changed nothing.
    ExpectLandingOnThePrize(popup, before, 0);
}

}  // namespace
}  // namespace chainfall::screens_test
