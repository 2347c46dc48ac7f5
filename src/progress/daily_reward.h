#pragma once

#include <vector>

#include "board/game_configuration.h"

namespace chainfall {

class CoinsSystem;

// Seven days of rewards, one claim per calendar day, then the cycle starts again. A missed day
// does not reset the cycle: the next claim takes the next day.
//
// The calendar day is the UTC date of the wall clock the game sees. The claim day is kept as a
// day count ("daily_claim_day"), so that a clock moved backwards finds its day already past and
// opens nothing; "last_day_login" keeps the claim's day of the year as well.
class DailyReward {
public:
    static constexpr int NumDays = 7;
    static constexpr const char* ClaimDayKey = "daily_claim_day";

    struct State {
        bool claimable = false;
        int index = 0;  // the day 0..6 offered, or the one claimed today
    };

    // The rewards of the seven days, in day order.
    static const std::vector<PowerupItemConfig>& Days();

    // First launch: gives one of each powerup, records the day before today as the last claim,
    // and answers true; nothing is claimable until the next check.
    static bool IsFirstLogin();
    static State Check();
    // Credits today's reward (twice its amount when doubled) with the new state, in one batch.
    // Nothing when today's was already claimed; answers what was credited.
    static std::vector<PowerupItemConfig> Claim(bool doubled, CoinsSystem& coins);

    // Days since 1970-01-01 of the wall clock's UTC date.
    static int Today();
};

}  // namespace chainfall
