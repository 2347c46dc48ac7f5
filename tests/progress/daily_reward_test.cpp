/*
 * Checks the daily reward from the first launch through its repeating cycle of seven. The store
 * remembers the last login day, the index of the reward and whether it was taken, while the launch
 * supplies a UTC clock that the tests move. Check decides whether a reward is open and Claim
 * credits it; ExpectClaimOf and ExpectNothingToClaim wrap that pair and compare the holdings
 * before and after. The fixture makes the first Check itself, since a reward opens only after it.
 */
#include "progress/daily_reward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/reward_test_support.h"

namespace chainfall::reward_test {
namespace {

class DailyRewardTest : public ::testing::Test {
protected:
    DailyRewardTest() {
        store.SetInt(PrefKeys::NumCoins, 1000);
        DailyReward::Check();  // the first launch only records itself
    }

    // Claims on the clock's day and checks that exactly `day`'s reward (doubled or not) landed.
    void ExpectClaimOf(int day, bool doubled, const std::string& when) {
        // Taken before Check, so holdings changed by Check itself would fail the comparison too.
        const Holdings before = Holdings::Of(store);
        const DailyReward::State state = DailyReward::Check();
        EXPECT_TRUE(state.claimable) << when;
        EXPECT_EQ(state.index, day) << when;
        // A copy, so doubling it below leaves the reward table as it was.
        PowerupItemConfig expected = DailyReward::Days()[size_t(day)];
        if (doubled) expected.value *= 2;
        const std::vector<PowerupItemConfig> credited = DailyReward::Claim(doubled, launch.coins);
        ASSERT_EQ(credited.size(), 1u) << when;
        EXPECT_EQ(credited[0].powerupType, expected.powerupType) << when;
        EXPECT_EQ(credited[0].value, expected.value) << when;
        EXPECT_EQ(Holdings::Of(store), before.With(expected)) << when;
        // DayReward keeps the index of the reward just taken and RewardDailyToday marks that it
        // was taken today; together they block a second claim and lead to the next index.
        EXPECT_EQ(store.GetInt(PrefKeys::DayReward), day) << when;
        EXPECT_EQ(store.GetInt(PrefKeys::RewardDailyToday), 1) << when;
    }
    // Nothing can be claimed, and trying (plain or doubled) credits nothing.
    void ExpectNothingToClaim(const std::string& when) {
        const Holdings before = Holdings::Of(store);
        EXPECT_FALSE(DailyReward::Check().claimable) << when;
        // Claim is called although Check said no, because it has to refuse on its own. The doubled
        // form is tried as well, so that an ad cannot serve as a second claim.
        EXPECT_TRUE(DailyReward::Claim(false, launch.coins).empty()) << when;
        EXPECT_TRUE(DailyReward::Claim(true, launch.coins).empty()) << when;
        EXPECT_EQ(Holdings::Of(store), before) << when;
    }

    platform::MemoryPreferences store;
    RewardLaunch launch{store, "2027-01-04T12:00:00Z"};
};

TEST(DailyRewardFirstLaunchTest, GivesOneOfEachPowerupAndOpensDayOneFromTheNextCheck) {
    platform::MemoryPreferences store;
    store.SetInt(PrefKeys::NumBoosters(1), 7);
    RewardLaunch launch{store, "2027-01-04T12:00:00Z"};
    EXPECT_FALSE(DailyReward::Check().claimable);
    EXPECT_FALSE(DailyReward::IsFirstLogin());
    for (int type : {0, 2, 3, 4}) EXPECT_EQ(store.GetInt(PrefKeys::NumBoosters(type)), 1) << type;
    EXPECT_EQ(store.GetInt(PrefKeys::NumBoosters(1)), 7) << "a stock already held stays";

    // The clock has not moved: the first Check records the login, and the second opens index 0 on
    // the same day.
    const DailyReward::State next = DailyReward::Check();
    EXPECT_TRUE(next.claimable);
    EXPECT_EQ(next.index, 0);
    ASSERT_EQ(DailyReward::Claim(false, launch.coins).size(), 1u);
    EXPECT_EQ(store.GetInt(PrefKeys::DayReward), 0);
    EXPECT_EQ(store.GetInt(PrefKeys::RewardDailyToday), 1);
    EXPECT_EQ(store.GetInt(PrefKeys::LastDayLogin), 4) << "the fourth day of the year";
}

TEST_F(DailyRewardTest, OneClaimPerDayTakesTheDaysInOrderAndStartsAgainAfterTheSeventh) {
    // Nine days make one full turn and two more, so 11 January is index 7 % 7 = 0 again. What
    // counts is the calendar day and not 24 hours: the second claim comes only 12 hours after the
    // first.
    const std::vector<std::string> days = {
        "2027-01-04T12:00:00Z", "2027-01-05T00:00:00Z", "2027-01-06T23:59:59Z",
        "2027-01-07T08:00:00Z", "2027-01-08T08:00:00Z", "2027-01-09T08:00:00Z",
        "2027-01-10T08:00:00Z", "2027-01-11T08:00:00Z", "2027-01-12T08:00:00Z",
    };
    for (size_t i = 0; i < days.size(); ++i) {
        launch.SetUtc(days[i]);
        ExpectClaimOf(int(i % 7), false, days[i]);
        ExpectNothingToClaim("again on " + days[i]);
    }
}

TEST_F(DailyRewardTest, TheDayEndsAtMidnightUtc) {
    launch.SetUtc("2027-01-04T23:59:59Z");
    ExpectClaimOf(0, false, "late");
    launch.SetUtc("2027-01-04T00:00:00Z");
    ExpectNothingToClaim("earlier the same day");
    launch.SetUtc("2027-01-05T00:00:00Z");
    ExpectClaimOf(1, false, "just after midnight");
}

TEST_F(DailyRewardTest, AMissedDayKeepsTheCycleGoing) {
    ExpectClaimOf(0, false, "first");
    launch.SetUtc("2027-01-07T12:00:00Z");
    // The index follows the claims made and not the days passed, so the reward is 1, neither 3 nor
    // a restart at 0.
    ExpectClaimOf(1, false, "three days later");
}

TEST_F(DailyRewardTest, TheAdDoublesTodaysRewardOnce) {
    ExpectClaimOf(0, true, "watched");
    ExpectNothingToClaim("a second ad");
    launch.SetUtc("2027-01-05T12:00:00Z");
    ExpectClaimOf(1, false, "the next day is plain again");
}

TEST_F(DailyRewardTest, AClockMovedBackwardsOpensNothing) {
    launch.SetUtc("2027-03-10T12:00:00Z");
    ExpectClaimOf(0, false, "claimed");
    // The last of these is day 365 of its year and 10 March is only day 69, so comparing the day
    // of the year alone would open a reward there.
    for (const char* back :
         {"2027-03-09T12:00:00Z", "2027-01-01T00:00:00Z", "2026-03-10T12:00:00Z", "2026-12-31T23:59:59Z"}) {
        launch.SetUtc(back);
        ExpectNothingToClaim(back);
    }
    launch.SetUtc("2027-03-11T09:00:00Z");
    ExpectClaimOf(1, false, "the day after the claim");
}

// The same day of the year is another day a year later.
TEST_F(DailyRewardTest, AYearLaterTheSameDayOfTheYearCanBeClaimed) {
    ExpectClaimOf(0, false, "this year");
    launch.SetUtc("2028-01-04T12:00:00Z");
    // Both dates are day 4 of their year, so the year has to be compared too.
    ExpectClaimOf(1, false, "next year");
}

TEST_F(DailyRewardTest, AClaimIsOneWriteOfTheStore) {
    BatchWatch& watch = launch.Watch();
    // The fixture has already written to the store, so the counts are taken here and only their
    // growth is checked.
    const int commits = watch.Commits, loose = watch.LooseWrites;
    ASSERT_EQ(DailyReward::Claim(false, launch.coins).size(), 1u);
    // One commit and no loose write mean that the credit and the mark of the claim land together;
    // a program that ends halfway cannot keep one without the other.
    EXPECT_EQ(watch.Commits, commits + 1);
    EXPECT_EQ(watch.LooseWrites, loose);
}

TEST_F(DailyRewardTest, ACoinDayNeverTouchesThePowerupStock) {
    ASSERT_EQ(DailyReward::Days()[0].powerupType, PowerupType::Coin);
    // Coin is a powerup type too and so has a stock key of its own, which a coin reward must leave
    // alone.
    const int before = store.GetInt(PrefKeys::NumBoosters(int(PowerupType::Coin)));
    ExpectClaimOf(0, false, "coins");
    EXPECT_EQ(store.GetInt(PrefKeys::NumBoosters(int(PowerupType::Coin))), before);
}

}  // namespace
}  // namespace chainfall::reward_test
