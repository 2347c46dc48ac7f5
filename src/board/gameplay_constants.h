/*
 * Holds the fixed numbers of play, the delays between its steps and the key strings for stored
 * progress. As inline constexpr values they have one definition across all the sources that
 * include them, and changing one means rebuilding those sources.
 */
#pragma once

namespace chainfall::GameplayConstants {

inline constexpr int NumTilesNeededForMatch = 3;
// The second threshold lies above the first, so code choosing between them must test 10 before 7,
// or a chain of 12 would stop at the lower one.
inline constexpr int NumTilesCreateKnife1 = 7;
inline constexpr int NumTilesCreateKnife2 = 10;
inline constexpr int GameOverSwapCount = 3;
inline constexpr float SuggetionDelay = 5;
// The four ratios are shares of one whole: 0.35 + 0.35 + 0.15 + 0.15 = 1. Raising one means
// lowering another.
inline constexpr float RatioBoosterHor = 0.35f;
inline constexpr float RatioBoosterVer = 0.35f;
inline constexpr float RatioBoosterDiaLeft = 0.15f;
inline constexpr float RatioBoosterDiaRight = 0.15f;
inline constexpr float FallingExistingTilesSpeed = 0.3f;
inline constexpr float GravityAfterBoosterDelay = 0.5f;
inline constexpr float BoosterEffectDelay = 0.2f;
inline constexpr float UseItemCrushDelay = 0.5f;
inline constexpr float UseItemBombDelay = 0.85f;
inline constexpr float BoosterKnife1Delay = 0.85f;
inline constexpr float BoosterKnife2Delay = 0.85f;
inline constexpr float OpenPopupDelay = 2.0f;
inline constexpr float WinPopupDelay = 0.5f;
inline constexpr float LosePopupDelay = 0.5f;
inline constexpr float NoMoreMoveDelay = 2.0f;
inline constexpr float OutOfMovesPopupDelay = 1.0f;
inline constexpr float EndGameAwardPopupDelay = 0.5f;
inline constexpr float EndGameSequenceSpawnFrequency = 0.2f;
inline constexpr float EndGameSequenceExplosionFrequency = 1.0f;
// Values already stored under a key are no longer found once its text changes.
inline constexpr const char* LastSelectedLevelPrefKey = "last_selected_level";
inline constexpr const char* NoAdsPrefKey = "no_ads";
inline constexpr const char* NextLevelPrefKey = "next_level";
inline constexpr const char* UnlockedNextLevelPrefKey = "unlocked_next_level";
inline constexpr const char* IndexMapPrefKey = "index_map";
inline constexpr const char* UnlockedNextMapPrefKey = "unlocked_next_map";
inline constexpr const char* NumLivesPrefKey = "num_lives";
inline constexpr const char* LastDayLogin = "last_day_login";
inline constexpr const char* DayReward = "day_reward";
inline constexpr const char* RewardDailyToday = "reward_daily_today";

}  // namespace chainfall::GameplayConstants
