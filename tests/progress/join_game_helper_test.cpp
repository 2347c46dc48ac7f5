/*
 * Checks level and map progress, the one-attempt move bonus and the names under which progress is
 * saved. JoinGameHelper keeps the current level, map and bonus in shared fields and the lasting
 * progress in the preferences of the current engine. The fixture therefore installs an engine of
 * its own over an empty store and resets those fields before each test. One test runs without that
 * engine to show that a selected level is then held in memory.
 */
#include "progress/join_game_helper.h"

#include <gtest/gtest.h>

#include "platform/prefs/memory_preferences.h"
#include "platform/runtime/engine.h"

namespace chainfall {
namespace {

// Each test starts a fresh run: an empty store and the in-memory fields at their start values.
class JoinGameHelperTest : public ::testing::Test {
protected:
    JoinGameHelperTest() : previous(&platform::Engine::Current()) {
        engine.prefs = &prefs;
        platform::Engine::SetCurrent(&engine);
        // These fields belong to the whole process and not to the fixture, so a value left by one
        // test would reach the next.
        JoinGameHelper::level = 0;
        JoinGameHelper::levelAddMoves = 0;
        JoinGameHelper::onAddMoves = false;
        JoinGameHelper::onContinue = false;
        JoinGameHelper::map = 0;
    }
    // The fixture's engine is about to be destroyed, so the earlier one has to be current again
    // before that.
    ~JoinGameHelperTest() override { platform::Engine::SetCurrent(previous); }

    platform::MemoryPreferences prefs;
    platform::Engine engine;
    platform::Engine* previous;
};

TEST_F(JoinGameHelperTest, FreshInstallStartsAtLevelOne) {
    // Level 0 means that none is chosen. With nothing stored the furthest level counts as 1, so
    // GetNextLevel and GetLevel answer 1 while the last level stays 0.
    EXPECT_EQ(JoinGameHelper::GetCurrentLevel(), 0);
    EXPECT_EQ(JoinGameHelper::GetNextLevel(), 1);
    EXPECT_EQ(JoinGameHelper::GetLevel(), 1);
    EXPECT_EQ(JoinGameHelper::GetLastLevel(), 0);
    EXPECT_EQ(JoinGameHelper::GetMapUnlocked(), 0);
    EXPECT_EQ(JoinGameHelper::GetMinStarMap(2), 0);
    EXPECT_FALSE(JoinGameHelper::IsUnlockNextLevel());
    EXPECT_FALSE(JoinGameHelper::IsUnlockedNewMap());
}

TEST_F(JoinGameHelperTest, StartLevelClampsAndClearsTheLevelState) {
    // Requests are held between 0 and 601: 700 becomes 601 and -3 becomes 0.
    const std::vector<std::pair<int, int>> cases = {{700, 601}, {601, 601}, {-3, 0}, {0, 0}, {42, 42}};
    for (const auto& [asked, started] : cases) {
        // Called before each start so that the check on onContinue is not met by a flag that was
        // false all along.
        JoinGameHelper::ConitnueGame();
        JoinGameHelper::StartLevel(asked);
        EXPECT_EQ(JoinGameHelper::level, started) << asked;
        EXPECT_FALSE(JoinGameHelper::onContinue);
    }
}

TEST_F(JoinGameHelperTest, NextLevelUnlocksOnlyALockedLevel) {
    // The win flow on level 5 already wrote next_level 6: the next button opens nothing new.
    prefs.SetInt("next_level", 6);
    prefs.SetInt("unlocked_next_level", 1);
    JoinGameHelper::StartLevel(5);
    // From 5 the step leads to 6, which is not beyond the stored 6. The stored level stays, and
    // the unlock flag set above is cleared.
    JoinGameHelper::NextLevel();
    EXPECT_EQ(JoinGameHelper::level, 6);
    EXPECT_EQ(prefs.GetInt("next_level"), 6);
    EXPECT_FALSE(JoinGameHelper::IsUnlockNextLevel());

    // Stepping past the furthest level opens it.
    JoinGameHelper::NextLevel();
    EXPECT_EQ(JoinGameHelper::level, 7);
    EXPECT_EQ(prefs.GetInt("next_level"), 7);
    EXPECT_TRUE(JoinGameHelper::IsUnlockNextLevel());
}

TEST_F(JoinGameHelperTest, EndOfMapIsTheFirstLevelOfAMap) {
    // Maps hold 100 levels and begin at 1, 101, 201 and so on. The question is asked after the
    // step to the next level, so winning level 100 counts as the end of a map once the level is
    // 101; 100 itself and 0 do not.
    const std::vector<std::pair<int, bool>> cases = {{1, true},    {101, true}, {201, true}, {601, true},
                                                     {100, false}, {2, false},  {0, false}};
    for (const auto& [level, endMap] : cases) {
        JoinGameHelper::level = level;
        EXPECT_EQ(JoinGameHelper::IsEndMap(), endMap) << level;
    }
}

TEST_F(JoinGameHelperTest, StartMapRecordsTheHighestMapEntered) {
    JoinGameHelper::level = 12;
    JoinGameHelper::StartMap(2);
    EXPECT_EQ(JoinGameHelper::GetMapSelected(), 2);
    // Entering a map drops the level chosen before, here 12, so the next level is looked up from
    // the progress.
    EXPECT_EQ(JoinGameHelper::level, 0);
    EXPECT_EQ(prefs.GetInt("index_map"), 2);
    // Entering map 2 from an empty store records it without writing the flag; entering map 3 after
    // it raises the flag.
    EXPECT_FALSE(prefs.HasKey("unlocked_next_map"));

    JoinGameHelper::StartMap(3);
    EXPECT_EQ(prefs.GetInt("index_map"), 3);
    EXPECT_TRUE(JoinGameHelper::IsUnlockedNewMap());

    JoinGameHelper::SetUnlockedNewMap(false);
    JoinGameHelper::StartMap(1);
    EXPECT_EQ(JoinGameHelper::GetMapSelected(), 1);
    // Going back to map 1 changes the selection alone; the highest map entered stays 3.
    EXPECT_EQ(JoinGameHelper::GetMapUnlocked(), 3);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(prefs.GetInt("unlocked_next_map", -1), 0);
}

TEST_F(JoinGameHelperTest, LevelQueriesFollowTheStoredProgress) {
    prefs.SetInt("next_level", 9);
    EXPECT_EQ(JoinGameHelper::GetNextLevel(), 9)
        << "a map chosen without a level opens at the furthest level";
    EXPECT_EQ(JoinGameHelper::GetLevel(), 9);

    JoinGameHelper::SetSelectedLevel(4);
    EXPECT_EQ(JoinGameHelper::GetLastLevel(), 4);
    // The answer is the last level plus one, limited by the furthest: 4 gives 5, while 9 would
    // give 10 and is held at 9.
    EXPECT_EQ(JoinGameHelper::GetNextLevel(), 5) << "the level after the one just played";
    JoinGameHelper::SetSelectedLevel(9);
    EXPECT_EQ(JoinGameHelper::GetNextLevel(), 9) << "never beyond the furthest unlocked level";
    EXPECT_EQ(JoinGameHelper::GetCurrentLevel(), 9);
}

TEST_F(JoinGameHelperTest, MoveBonusServesExactlyOneAttempt) {
    JoinGameHelper::StartLevel(5);
    EXPECT_EQ(JoinGameHelper::MovesForAttempt(20), 20) << "nothing armed";

    JoinGameHelper::Add5Moves();
    // The first call uses the bonus up: 20 + 5 = 25, and the calls after it return 20 again.
    EXPECT_EQ(JoinGameHelper::MovesForAttempt(20), 25);
    EXPECT_EQ(JoinGameHelper::MovesForAttempt(20), 20) << "a restart plays the authored count";
    EXPECT_EQ(JoinGameHelper::MovesForAttempt(20), 20);
}

TEST_F(JoinGameHelperTest, MoveBonusBelongsToItsLevel) {
    JoinGameHelper::StartLevel(5);
    JoinGameHelper::Add5Moves();
    JoinGameHelper::Add5Moves();  // a second ad before playing does not stack
    JoinGameHelper::StartLevel(6);
    // Asking on level 6 returns false and does not use up the bonus, which still waits for level 5
    // and is then given once.
    EXPECT_FALSE(JoinGameHelper::AddMoves());
    JoinGameHelper::StartLevel(5);
    EXPECT_TRUE(JoinGameHelper::AddMoves());
    EXPECT_FALSE(JoinGameHelper::AddMoves());

    // Another watched ad for the same level grants the bonus again, for one attempt.
    JoinGameHelper::Add5Moves();
    EXPECT_TRUE(JoinGameHelper::AddMoves());
    EXPECT_FALSE(JoinGameHelper::AddMoves());
}

TEST_F(JoinGameHelperTest, ClearResetsTheLevelRescueState) {
    JoinGameHelper::ConitnueGame();
    JoinGameHelper::OnClear();
    EXPECT_FALSE(JoinGameHelper::onContinue);
}

TEST_F(JoinGameHelperTest, MapStarsAndUnlockFlagsAreStored) {
    JoinGameHelper::SetMinStarMap(2, 3);
    JoinGameHelper::SetMapUnlocked(4);
    JoinGameHelper::SetUnlockedNewMap(true);
    // The map number is joined to the key with no underscore, so map 2 is stored under
    // min_star_map2.
    EXPECT_EQ(prefs.GetInt("min_star_map2"), 3);
    EXPECT_EQ(JoinGameHelper::GetMinStarMap(2), 3);
    EXPECT_EQ(prefs.GetInt("index_map"), 4);
    EXPECT_EQ(prefs.GetInt("unlocked_next_map"), 1);
}

TEST(PrefKeysTest, KeysAreTheSavedNames) {
    // Progress already saved is found only under these exact strings, so a changed constant would
    // make the stored value look missing. Uneven forms such as min_star_map3 beside
    // level_stars_12, or the capitals of Show_Rate, have to stay as they are.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {PrefKeys::NextLevel, "next_level"},
        {PrefKeys::UnlockedNextLevel, "unlocked_next_level"},
        {PrefKeys::LastSelectedLevel, "last_selected_level"},
        {PrefKeys::IndexMap, "index_map"},
        {PrefKeys::UnlockedNextMap, "unlocked_next_map"},
        {PrefKeys::MinStarMap(3), "min_star_map3"},
        {PrefKeys::LevelStars(12), "level_stars_12"},
        {PrefKeys::LevelScore(12), "level_score_12"},
        {PrefKeys::LevelGift(12), "level_gift_12"},
        {PrefKeys::NumCoins, "num_coins"},
        {PrefKeys::NumLives, "num_lives"},
        {PrefKeys::NextLifeTime, "next_life_time"},
        {PrefKeys::NumBoosters(4), "num_boosters_4"},
        {PrefKeys::LastDayLogin, "last_day_login"},
        {PrefKeys::DayReward, "day_reward"},
        {PrefKeys::RewardDailyToday, "reward_daily_today"},
        {PrefKeys::MusicEnabled, "music_enabled"},
        {PrefKeys::SoundEnabled, "sound_enabled"},
        {PrefKeys::ShowRate, "Show_Rate"},
        {PrefKeys::NoAds, "no_ads"},
        {PrefKeys::NumAvailableColors, "num_available_colors"},
        {PrefKeys::AvailableColor(0), "available_colors_0"},
    };
    for (const auto& [key, saved] : cases) EXPECT_EQ(key, saved);
}

// A plain test without the fixture, so it installs neither an engine nor a store.
TEST(JoinGameHelperWithoutEngineTest, KeepsProgressInMemory) {
    JoinGameHelper::level = 0;
    JoinGameHelper::SetSelectedLevel(3);
    EXPECT_EQ(JoinGameHelper::GetLastLevel(), 3);
    // Level 3 was selected, but with no stored progress the furthest level is 1, and that limits
    // the answer.
    EXPECT_EQ(JoinGameHelper::GetLevel(), 1);
    // The value held in memory outlives the test, so it is put back to 0 for whichever test runs
    // next.
    JoinGameHelper::SetSelectedLevel(0);
}

}  // namespace
}  // namespace chainfall
