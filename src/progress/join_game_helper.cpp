#include "progress/join_game_helper.h"

#include <algorithm>

#include "platform/prefs/memory_preferences.h"
#include "platform/runtime/engine.h"
#include "platform/services/log.h"

namespace chainfall {
namespace {

// The engine's store; a tool running without an engine keeps its progress in memory.
platform::Preferences& Store() {
    if (platform::Preferences* prefs = platform::Engine::Current().prefs) return *prefs;
    static platform::MemoryPreferences fallback;
    static bool warned = false;
    if (!warned) platform::Log::Warning("no preferences store is running; progress is kept in memory");
    warned = true;
    return fallback;
}

int Read(const std::string& key) {
    return Store().GetInt(key, 0);
}
void Write(const std::string& key, int value) {
    Store().SetInt(key, value);
}

}  // namespace

namespace PrefKeys {

std::string MinStarMap(int map) {
    return "min_star_map" + std::to_string(map);
}
std::string LevelStars(int level) {
    return "level_stars_" + std::to_string(level);
}
std::string LevelScore(int level) {
    return "level_score_" + std::to_string(level);
}
std::string LevelGift(int level) {
    return "level_gift_" + std::to_string(level);
}
std::string NumBoosters(int powerup) {
    return "num_boosters_" + std::to_string(powerup);
}
std::string AvailableColor(int index) {
    return "available_colors_" + std::to_string(index);
}

}  // namespace PrefKeys

void JoinGameHelper::StartMap(int indexMap) {
    map = indexMap;
    if (!Store().HasKey(PrefKeys::IndexMap)) SetMapUnlocked(indexMap);
    if (GetMapUnlocked() < indexMap) {
        SetMapUnlocked(indexMap);
        SetUnlockedNewMap(true);
    }
    level = 0;
}

void JoinGameHelper::StartLevel(int lv) {
    onContinue = false;
    level = std::clamp(lv, 0, LEVEL_MAX);
}

void JoinGameHelper::NextLevel() {
    StartLevel(level + 1);
    if (Read(PrefKeys::NextLevel) >= level) {
        Write(PrefKeys::UnlockedNextLevel, 0);
    } else {
        Write(PrefKeys::NextLevel, level);
        Write(PrefKeys::UnlockedNextLevel, 1);
    }
}

bool JoinGameHelper::IsUnlockNextLevel() {
    return Read(PrefKeys::UnlockedNextLevel) == 1;
}

int JoinGameHelper::GetLevel() {
    if (level == 0) level = Read(PrefKeys::NextLevel);
    if (level <= 0) level = 1;
    return level;
}

int JoinGameHelper::GetCurrentLevel() {
    return Read(PrefKeys::NextLevel);
}

// The level after the one just played, never beyond the furthest unlocked one.
int JoinGameHelper::GetNextLevel() {
    const int furthest = std::max(Read(PrefKeys::NextLevel), 1);
    if (level == 0) return furthest;
    return std::min(std::max(Read(PrefKeys::LastSelectedLevel) + 1, 1), furthest);
}

int JoinGameHelper::GetLastLevel() {
    return Read(PrefKeys::LastSelectedLevel);
}

void JoinGameHelper::SetSelectedLevel(int selected) {
    Write(PrefKeys::LastSelectedLevel, selected);
}

// Arming again a level whose bonus was already taken grants it once more: every watched ad
// promises five moves. Arming twice before an attempt still gives five, not ten.
void JoinGameHelper::Add5Moves() {
    levelAddMoves = level;
    onAddMoves = false;
}

bool JoinGameHelper::AddMoves() {
    if (level != levelAddMoves || onAddMoves) return false;
    onAddMoves = true;
    return true;
}

void JoinGameHelper::SetMapUnlocked(int indexMap) {
    Write(PrefKeys::IndexMap, indexMap);
}

int JoinGameHelper::GetMapUnlocked() {
    return Read(PrefKeys::IndexMap);
}

void JoinGameHelper::SetUnlockedNewMap(bool unlocked) {
    Write(PrefKeys::UnlockedNextMap, unlocked ? 1 : 0);
}

bool JoinGameHelper::IsUnlockedNewMap() {
    return Read(PrefKeys::UnlockedNextMap) == 1;
}

void JoinGameHelper::OnClear() {
    onContinue = false;
}

int JoinGameHelper::GetMinStarMap(int indexMap) {
    return Read(PrefKeys::MinStarMap(indexMap));
}

void JoinGameHelper::SetMinStarMap(int indexMap, int star) {
    Write(PrefKeys::MinStarMap(indexMap), star);
}

void JoinGameHelper::UpdateMinStarMap(int wonLevel) {
    const int indexMap = MapOfLevel(wonLevel);
    const int first = indexMap * LevelsPerMap + 1, last = first + LevelsPerMap - 1;
    if (std::max(Read(PrefKeys::NextLevel), 1) <= last) return;  // a level of it is still to win
    int fewest = Read(PrefKeys::LevelStars(first));
    for (int level = first + 1; level <= last; ++level)
        fewest = std::min(fewest, Read(PrefKeys::LevelStars(level)));
    if (fewest != GetMinStarMap(indexMap)) SetMinStarMap(indexMap, fewest);
}

// Every level, not only the first ones: stars left on levels that are locked again would show
// as won on the map. One batch: a reset cut short keeps the old progress whole.
void JoinGameHelper::ResetProgress() {
    platform::Preferences& store = Store();
    platform::PreferencesBatch batch(&store);
    store.SetInt(PrefKeys::LastSelectedLevel, 0);
    store.SetInt(PrefKeys::NextLevel, 0);
    for (int level = 1; level <= LEVEL_MAX; ++level) store.DeleteKey(PrefKeys::LevelStars(level));
    for (int indexMap = 0; indexMap < MAP_MAX; ++indexMap) store.DeleteKey(PrefKeys::MinStarMap(indexMap));
}

}  // namespace chainfall
