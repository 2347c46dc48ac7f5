/*
 * Decides whether a daily reward is open, and credits it. Check compares today's day number with
 * the stored claim day and picks the index to offer; Claim runs the same check, then credits the
 * reward and records the claim. Check goes through IsFirstLogin first, so the keys it reads are
 * set up before any comparison.
 */
#include "progress/daily_reward.h"

#include <algorithm>
#include <chrono>

#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/services/clock.h"
#include "progress/join_game_helper.h"
#include "progress/reward_credit.h"

namespace chainfall {

using platform::Engine;

namespace {

constexpr int NumStockedTypes = 5;  // every PowerupType up to Coin

// Counts from 1 for 1 January: day 31 after 1970-01-01 is 1 February, which gives 32.
int DayOfYear(int day) {
    using namespace std::chrono;
    const sys_days date{days(day)};
    const year_month_day ymd{date};
    return int((date - sys_days{ymd.year() / January / 1}).count()) + 1;
}

// The clamp keeps a damaged stored index within the cycle: -1 gives 0, 5 gives 6, and both 6 and
// 40 wrap to 0.
int NextIndex(int last) {
    const int next = std::clamp(last, -1, DailyReward::NumDays - 1) + 1;
    return next >= DailyReward::NumDays ? 0 : next;
}

void RecordClaim(platform::Preferences& prefs, int today, int index) {
    prefs.SetInt(DailyReward::ClaimDayKey, today);
    prefs.SetInt(PrefKeys::LastDayLogin, DayOfYear(today));
    prefs.SetInt(PrefKeys::DayReward, index);
    prefs.SetInt(PrefKeys::RewardDailyToday, 1);
}

}  // namespace

const std::vector<PowerupItemConfig>& DailyReward::Days() {
    static const std::vector<PowerupItemConfig> days = {
        {PowerupType::Coin, 100},    {PowerupType::Crusher, 1}, {PowerupType::Coin, 200},
        {PowerupType::Bomb, 1},      {PowerupType::Swap, 1},    {PowerupType::Coin, 300},
        {PowerupType::ColorBomb, 2},
    };
    return days;
}

int DailyReward::Today() {
    const platform::Clock* clock = Engine::Current().clock;
    if (!clock) return 0;
    using namespace std::chrono;
    return int(floor<days>(clock->Now()).time_since_epoch().count());
}

bool DailyReward::IsFirstLogin() {
    platform::Preferences* prefs = Engine::Current().prefs;
    if (!prefs || prefs->HasKey(PrefKeys::LastDayLogin)) return false;
    platform::PreferencesBatch batch(prefs);
    for (int type = 0; type < NumStockedTypes; ++type) {
        const std::string key = PrefKeys::NumBoosters(type);
        if (!prefs->HasKey(key)) prefs->SetInt(key, 1);
    }
    // With yesterday as the claim day and -1 as the last index, the next check on the same day
    // already offers index 0.
    const int yesterday = Today() - 1;
    prefs->SetInt(ClaimDayKey, yesterday);
    prefs->SetInt(PrefKeys::LastDayLogin, DayOfYear(yesterday));
    prefs->SetInt(PrefKeys::RewardDailyToday, 0);
    prefs->SetInt(PrefKeys::DayReward, -1);
    return true;
}

// Only a day after the claim day opens a claim: the same day or an earlier one opens nothing.
DailyReward::State DailyReward::Check() {
    platform::Preferences* prefs = Engine::Current().prefs;
    if (!prefs || IsFirstLogin()) return {};
    const int last = prefs->GetInt(PrefKeys::DayReward);
    const int today = Today();
    if (today > prefs->GetInt(ClaimDayKey)) {
        if (prefs->GetInt(PrefKeys::RewardDailyToday) != 0) prefs->SetInt(PrefKeys::RewardDailyToday, 0);
        return {true, NextIndex(last)};
    }
    // The -1 left by a first login becomes 0 here, so the index is always valid for Days().
    return {false, std::clamp(last, 0, NumDays - 1)};
}

std::vector<PowerupItemConfig> DailyReward::Claim(bool doubled, CoinsSystem& coins) {
    platform::Preferences* prefs = Engine::Current().prefs;
    if (!prefs) return {};
    // Opened before Check, so that the flag Check may clear belongs to the same batch as the
    // credit and the claim record.
    platform::PreferencesBatch batch(prefs);
    const State state = Check();
    // A first login also ends here, since Check then answers the default state.
    if (!state.claimable) return {};
    const PowerupItemConfig& day = Days()[size_t(state.index)];
    const PowerupItemConfig reward = doubled ? Doubled(day) : day;
    RewardPowerup(reward, coins);
    RecordClaim(*prefs, Today(), state.index);
    return {reward};
}

}  // namespace chainfall
