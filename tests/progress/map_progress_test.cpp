// A map's stars once it is finished, and the progress reset.
#include <gtest/gtest.h>

#include "platform/prefs/memory_preferences.h"
#include "platform/runtime/engine.h"
#include "progress/join_game_helper.h"

namespace chainfall {
namespace {

// JoinGameHelper's static functions take no store, so the fixture makes an engine over its own
// memory store the current one. The destructor puts the previous engine back, so no later test
// reaches a store that has been destroyed.
class MapProgressTest : public ::testing::Test {
protected:
    MapProgressTest() : previous(&platform::Engine::Current()) {
        engine.prefs = &prefs;
        platform::Engine::SetCurrent(&engine);
    }
    ~MapProgressTest() override { platform::Engine::SetCurrent(previous); }

    // Levels first..last won with `stars` each, and the furthest level after them.
    void Won(int first, int last, int stars) {
        for (int level = first; level <= last; ++level) prefs.SetInt(PrefKeys::LevelStars(level), stars);
        // The furthest level only moves forward: winning 1 to 99 leaves 100, and a later win of an
        // earlier level would not lower it.
        prefs.SetInt(PrefKeys::NextLevel, std::max(prefs.GetInt(PrefKeys::NextLevel), last + 1));
    }

    platform::MemoryPreferences prefs;
    platform::Engine engine;
    platform::Engine* previous;
};

TEST_F(MapProgressTest, AMapShowsTheFewestStarsOfItsLevelsOnlyOnceEveryOneIsWon) {
    Won(1, 99, 3);
    prefs.SetInt(PrefKeys::LevelStars(57), 1);
    // With level 100 unwon nothing is written, not even a zero, which is why the key itself is
    // checked below.
    JoinGameHelper::UpdateMinStarMap(99);
    EXPECT_EQ(JoinGameHelper::GetMinStarMap(0), 0) << "level 100 is still to win";
    EXPECT_FALSE(prefs.HasKey(PrefKeys::MinStarMap(0)));

    Won(100, 100, 2);
    JoinGameHelper::UpdateMinStarMap(100);
    EXPECT_EQ(JoinGameHelper::GetMinStarMap(0), 1) << "level 57's one star";

    prefs.SetInt(PrefKeys::LevelStars(57), 3);  // replayed for three
    // Any level of the map will do as the argument. The minimum is worked out afresh, so it can
    // rise: from level 57's one star to level 100's two.
    JoinGameHelper::UpdateMinStarMap(57);
    EXPECT_EQ(JoinGameHelper::GetMinStarMap(0), 2) << "now level 100's two";
    EXPECT_EQ(JoinGameHelper::GetMinStarMap(1), 0) << "the next map is untouched";
}

TEST_F(MapProgressTest, EachMapCountsItsOwnHundredLevels) {
    Won(1, 100, 1);
    Won(101, 200, 3);
    for (int level : {100, 200}) JoinGameHelper::UpdateMinStarMap(level);
    EXPECT_EQ(JoinGameHelper::GetMinStarMap(0), 1);
    EXPECT_EQ(JoinGameHelper::GetMinStarMap(1), 3);
    struct Case {
        // Levels count from one, so 100 closes map 0 and 101 opens map 1. Level 0 still falls in
        // map 0.
        int level, map;
    } cases[] = {{0, 0}, {1, 0}, {100, 0}, {101, 1}, {200, 1}, {201, 2}, {600, 5}, {601, 6}};
    for (const Case& c : cases) EXPECT_EQ(JoinGameHelper::MapOfLevel(c.level), c.map) << c.level;
}

// Every level's and map's stars go, not only the first levels': a level locked again must not
// show as won. What the player owns stays.
TEST_F(MapProgressTest, AResetLocksEveryLevelAgainAndKeepsCoinsLivesStockScoresAndGifts) {
    // Stopping at 145 leaves the second map unfinished, so only map 0 has stars of its own to lose
    // in the reset.
    Won(1, 145, 2);
    JoinGameHelper::UpdateMinStarMap(100);
    prefs.SetInt(PrefKeys::LastSelectedLevel, 145);
    prefs.SetInt(PrefKeys::NumCoins, 1234);
    prefs.SetInt(PrefKeys::NumLives, 3);
    prefs.SetInt(PrefKeys::NumBoosters(1), 7);
    prefs.SetInt(PrefKeys::LevelScore(31), 5000);
    prefs.SetInt(PrefKeys::LevelGift(147), 1);
    prefs.SetInt(PrefKeys::IndexMap, 1);
    ASSERT_EQ(JoinGameHelper::GetMinStarMap(0), 2);

    JoinGameHelper::ResetProgress();

    EXPECT_EQ(prefs.GetInt(PrefKeys::NextLevel), 0);
    EXPECT_EQ(prefs.GetInt(PrefKeys::LastSelectedLevel), 0);
    // The keys must be gone, which reading a value could not prove, since a stored 0 looks the
    // same as a missing key.
    for (int level : {1, 30, 31, 45, 100, 145, 601})
        EXPECT_FALSE(prefs.HasKey(PrefKeys::LevelStars(level))) << level;
    EXPECT_FALSE(prefs.HasKey(PrefKeys::MinStarMap(0)));
    EXPECT_EQ(prefs.GetInt(PrefKeys::NumCoins), 1234);
    EXPECT_EQ(prefs.GetInt(PrefKeys::NumLives), 3);
    EXPECT_EQ(prefs.GetInt(PrefKeys::NumBoosters(1)), 7);
    EXPECT_EQ(prefs.GetInt(PrefKeys::LevelScore(31)), 5000);
    EXPECT_EQ(prefs.GetInt(PrefKeys::LevelGift(147)), 1);
    EXPECT_EQ(prefs.GetInt(PrefKeys::IndexMap), 1);
}

}  // namespace
}  // namespace chainfall
