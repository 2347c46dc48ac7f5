/*
 * Checks the seven-day reward popup: which card is today's, what a claim or a watched ad credits,
 * and when nothing may be credited. The tests take the player's holdings before a press and
 * compare them afterwards with the same holdings plus the expected reward. Days pass by moving the
 * test clock, and the popup is opened again to see the new state.
 */
#include "popups/daily_reward_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "popups/reward_popups_test_support.h"
#include "progress/daily_reward.h"
#include "tools/button_names.h"

namespace chainfall::screens_test {
namespace {

class DailyRewardPopupTest : public RewardPopupsTest {
protected:
    DailyRewardPopupTest() {
        Prefs().SetInt(PrefKeys::NumCoins, 1000);
        LoadScene();
        DailyReward::Check();  // the first screen of a fresh install
    }
    DailyRewardPopup& Open() { return Show<DailyRewardPopup>(DailyRewardPopup::Path); }
    // The cards' marks: the today marker and the received check of each day.
    static std::string Marks(DailyRewardPopup& popup) {
        std::string marks;
        // A small t is today not yet claimed, a capital T today claimed, x a day already received
        // and a dot neither. So "xxt...." means two days received and the third open for a claim.
        for (DailyRewardDayItem& item : popup.items)
            marks += item.tranToday->Object().ActiveSelf()
                         ? (item.tranReward->Object().ActiveSelf() ? 'T' : 't')
                         : (item.tranReward->Object().ActiveSelf() ? 'x' : '.');
        return marks;
    }
    // Days are indexed from 0 here while the buttons start at 1. The item is a copy, so
    // multiplying its value leaves the configured reward alone.
    PowerupItemConfig Day(int day, int times = 1) {
        PowerupItemConfig item = DailyReward::Days()[size_t(day)];
        item.value *= times;
        return item;
    }
};

TEST_F(DailyRewardPopupTest, TheDaysButtonsAreNamedDayOneToSeven) {
    DailyRewardPopup& popup = Open();
    for (int day = 1; day <= 7; ++day) {
        const std::string handler = "OnDay" + std::to_string(day);
        ASSERT_NE(popup.panel->FindChild(handler), nullptr) << handler;
        EXPECT_EQ(ButtonNameFromHandler(handler), "day-" + std::to_string(day));
    }
    EXPECT_EQ(ButtonNameFromHandler("OnClaim"), "claim");
    EXPECT_EQ(ButtonNameFromHandler("OnWatch"), "watch");
}

TEST_F(DailyRewardPopupTest, AClaimCreditsTodayOnceAndTheNextDayOffersTheNext) {
    // The eighth entry repeats the first: after day seven the week starts over with the checks
    // cleared.
    std::vector<std::string> marks = {"t......", "xt.....", "xxt....", "xxxt...",
                                      "xxxxt..", "xxxxxt.", "xxxxxxt", "t......"};
    for (int day = 0; day < 8; ++day) {
        DailyRewardPopup& popup = Open();
        EXPECT_TRUE(popup.IsNewDay()) << day;
        EXPECT_EQ(Marks(popup), marks[size_t(day)]) << day;
        EXPECT_TRUE(popup.tranClaim->ActiveSelf());
        const auto before = Holdings();
        Press(popup, "Claim/OnClaim");
        Run(0.5f);
        EXPECT_EQ(Holdings(), With(before, Day(day % 7))) << day;
        EXPECT_FALSE(popup.IsNewDay());
        EXPECT_TRUE(popup.tranOk->ActiveSelf());
        EXPECT_FALSE(popup.tranClaim->ActiveSelf());
        EXPECT_EQ(Marks(popup)[size_t(day % 7)], 'T') << day;
        Press(popup, "Claim/OnClaim");
        // Today's card is a second way to claim, so it must be spent as well. For day 7 of the
        // loop, 7 mod 7 + 1 leads back to OnDay1.
        Press(popup, "OnDay" + std::to_string(day % 7 + 1));
        Run(0.5f);
        EXPECT_EQ(Holdings(), With(before, Day(day % 7))) << "claimed twice on day " << day;
        popup.OnCloseDialog();
        Run(0.5f);
        // Without this step the next round would find the reward already claimed and IsNewDay
        // would be false.
        NextDay();
    }
}

TEST_F(DailyRewardPopupTest, TodaysCardClaimsAndTheOthersDoNothing) {
    DailyRewardPopup& popup = Open();
    const auto before = Holdings();
    // Day 3 lies ahead, so its card must neither credit anything nor use up today's claim.
    Press(popup, "OnDay3");
    Run(0.3f);
    EXPECT_EQ(Holdings(), before);
    EXPECT_TRUE(popup.IsNewDay());
    Press(popup, "OnDay1");
    Run(0.3f);
    EXPECT_EQ(Holdings(), With(before, Day(0)));
}

TEST_F(DailyRewardPopupTest, AWatchedAdDoublesOnceAndAnUnwatchedOneGivesNothing) {
    DailyRewardPopup& popup = Open();
    const auto before = Holdings();
    // An ad not watched to the end must leave the day unclaimed, so that the second attempt below
    // can still succeed.
    ads.RewardedWatched = false;
    Press(popup, "Claim/OnWatch");
    Run(0.3f);
    EXPECT_EQ(Holdings(), before);
    EXPECT_TRUE(popup.IsNewDay());

    ads.RewardedWatched = true;
    // Both presses arrive before any ad result. Releasing the results must credit twice the value
    // once, not once per press.
    ads.HoldResults = true;
    Press(popup, "Claim/OnWatch");
    Press(popup, "Claim/OnWatch");
    ads.ReleaseResults();
    Run(0.3f);
    EXPECT_EQ(Holdings(), With(before, Day(0, 2)));
    EXPECT_FALSE(popup.tranClaim->ActiveSelf()) << "no second ad to watch";
}

TEST_F(DailyRewardPopupTest, AClockMovedBackwardsOffersNothing) {
    DailyRewardPopup& popup = Open();
    Press(popup, "Claim/OnClaim");
    Run(0.3f);
    popup.OnCloseDialog();
    Run(0.5f);
    const auto before = Holdings();
    // Three days back is 259200 seconds. The date now differs from that of the last claim, so a
    // mere difference is not enough for a new reward; the day has to be a later one.
    clock.Advance(-3 * 24 * 3600);
    DailyRewardPopup& again = Open();
    EXPECT_FALSE(again.IsNewDay());
    // The four ways to a reward are tried in turn, because hiding a button would not prove that
    // its handler refuses.
    Press(again, "Claim/OnClaim");
    Press(again, "Claim/OnWatch");
    Press(again, "OnDay1");
    Press(again, "OnDay2");
    Run(0.3f);
    EXPECT_EQ(Holdings(), before);
}

}  // namespace
}  // namespace chainfall::screens_test
