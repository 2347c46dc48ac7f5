/*
 * Tells whether a level's gift is waiting and opens it, crediting the reward, doubled on request,
 * and clearing the level's flag.
 */
#include "progress/gift_reward.h"

#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "progress/join_game_helper.h"
#include "progress/reward_credit.h"

namespace chainfall {

bool GiftReward::IsWaiting(int level) {
    platform::Preferences* prefs = platform::Engine::Current().prefs;
    return prefs && prefs->GetInt(PrefKeys::LevelGift(level)) == 1;
}

bool GiftReward::Open(int level, const PowerupItemConfig& reward, bool doubled, CoinsSystem& coins) {
    platform::Preferences* prefs = platform::Engine::Current().prefs;
    // Covers a missing store too: IsWaiting is then false, so prefs is not null below.
    if (!IsWaiting(level)) return false;
    platform::PreferencesBatch batch(prefs);
    RewardPowerup(doubled ? Doubled(reward) : reward, coins);
    prefs->SetInt(PrefKeys::LevelGift(level), 0);
    return true;
}

}  // namespace chainfall
