#pragma once

#include <string>

#include "board/gameplay_constants.h"

namespace chainfall {

// Every key of the preferences store. An absent key reads as 0 (integers) or "" (text) unless
// said otherwise; numbered keys are the text followed directly by the decimal number.
namespace PrefKeys {

// Furthest playable level; levels below it are done. 0 means nothing played yet and counts as 1.
inline constexpr const char* NextLevel = GameplayConstants::NextLevelPrefKey;
// 0/1: the last win or NextLevel opened a level that was locked.
inline constexpr const char* UnlockedNextLevel = GameplayConstants::UnlockedNextLevelPrefKey;
// The level most recently started.
inline constexpr const char* LastSelectedLevel = GameplayConstants::LastSelectedLevelPrefKey;
// The highest map index entered.
inline constexpr const char* IndexMap = GameplayConstants::IndexMapPrefKey;
// 0/1: a map was entered for the first time and map selection still has to scroll to it.
inline constexpr const char* UnlockedNextMap = GameplayConstants::UnlockedNextMapPrefKey;
// Coin balance; the coin store writes InitialCoins when it is absent.
inline constexpr const char* NumCoins = "num_coins";
// Lives 0..MaxLives; the lives timer writes MaxLives when it is absent.
inline constexpr const char* NumLives = GameplayConstants::NumLivesPrefKey;
// Text: when the next life is due, a 64-bit local date-time in decimal.
inline constexpr const char* NextLifeTime = "next_life_time";
// Day of the year of the last daily-reward claim; absent means first login.
inline constexpr const char* LastDayLogin = GameplayConstants::LastDayLogin;
// Index 0..6 of the last claimed daily reward; set to -1 at first login.
inline constexpr const char* DayReward = GameplayConstants::DayReward;
// 0/1: today's daily reward has been claimed.
inline constexpr const char* RewardDailyToday = GameplayConstants::RewardDailyToday;
// 0/1, set to 1 at sound start-up when absent.
inline constexpr const char* MusicEnabled = "music_enabled";
inline constexpr const char* SoundEnabled = "sound_enabled";
// 1 once the player was sent to the store page to rate the game.
inline constexpr const char* ShowRate = "Show_Rate";
// 1 after any completed coin purchase.
inline constexpr const char* NoAds = GameplayConstants::NoAdsPrefKey;
// Length of the drawn colour list; exists only from the start popup to the goals popup.
inline constexpr const char* NumAvailableColors = "num_available_colors";

std::string MinStarMap(int map);        // "min_star_map"{M}
std::string LevelStars(int level);      // "level_stars_"{N}: best stars 0..3
std::string LevelScore(int level);      // "level_score_"{N}: best score
std::string LevelGift(int level);       // "level_gift_"{N}: 0/1
std::string NumBoosters(int powerup);   // "num_boosters_"{P}: stock of PowerupType P
std::string AvailableColor(int index);  // "available_colors_"{i}: ColorTileType of the drawn list

}  // namespace PrefKeys

// Level and map progress over the preferences store, plus the choices carried from screen to
// screen within one run (the public fields, which start at 0 / false with each run).
class JoinGameHelper {
public:
    static constexpr int LEVEL_MAX = 601;
    static constexpr int MAP_MAX = 6;
    static constexpr int LevelsPerMap = 100;
    static constexpr int BonusMoves = 5;

    static inline int level = 0;            // level about to be played; 0 when a map was entered without one
    static inline int levelAddMoves = 0;    // level for which the extra-move bonus was armed
    static inline bool onAddMoves = false;  // the armed bonus has been used
    static inline bool onContinue = false;  // extra moves were already bought or watched in this level
    static inline int map = 0;              // map chosen for the level map screen

    static void StartMap(int indexMap);
    static int GetMapSelected() { return map; }
    static void StartLevel(int lv);
    static void NextLevel();
    static bool IsUnlockNextLevel();
    static bool IsEndMap() { return (level - 1) % LevelsPerMap == 0; }
    static int GetLevel();
    static int GetCurrentLevel();
    static int GetNextLevel();
    static int GetLastLevel();
    static void SetSelectedLevel(int selected);

    // Arms a five-move bonus for `level` (a watched ad), also when this level's bonus was taken.
    static void Add5Moves();
    // Takes the armed bonus: true for exactly one call while `level` is the armed level.
    static bool AddMoves();
    // The move count of the attempt being started: the record's moves, plus the bonus when one
    // is armed for this level. Consumes the bonus, so call it once per attempt.
    static int MovesForAttempt(int levelMoves) { return AddMoves() ? levelMoves + BonusMoves : levelMoves; }

    static void ConitnueGame() { onContinue = true; }
    static void SetMapUnlocked(int indexMap);
    static int GetMapUnlocked();
    static void SetUnlockedNewMap(bool unlocked);
    static bool IsUnlockedNewMap();
    static void OnClear();
    static int GetMinStarMap(int indexMap);
    static void SetMinStarMap(int indexMap, int star);

    // The map holding `level`; level 0 (nothing played yet) counts as 1.
    static int MapOfLevel(int level) { return level < 2 ? 0 : (level - 1) / LevelsPerMap; }
    // A map's stars are the fewest any of its levels has, once every one of them is won. Called
    // after each win is saved, so finishing a map, or doing better on a finished one, shows.
    static void UpdateMinStarMap(int wonLevel);
    // Every level locked again, with the stars of every level and map gone; the chosen level is
    // forgotten. Coins, lives, powerups, scores, gifts and the map keys stay.
    static void ResetProgress();
};

}  // namespace chainfall
