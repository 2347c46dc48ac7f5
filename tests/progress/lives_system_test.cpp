/*
 * Runs the life changes on stored counts inside and outside the range of 0 to 5 and checks that
 * the count left in the store is within it.
 */
#include "progress/lives_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "progress/economy_test_support.h"
#include "progress/join_game_helper.h"

namespace chainfall::economy_test {
namespace {

TEST(LivesSystemTest, EveryChangeKeepsLivesBetweenZeroAndTheMaximum) {
    const GameConfiguration config = TestConfig();
    platform::MemoryPreferences store;
    Launch launch{store};
    struct Case {
        int stored;
        void (*change)(const GameConfiguration&);
        int after;
    };
    // The limit applies after the change, not before: -3 plus one is -2, stored as 0, and 9 less
    // one is 8, stored as 5.
    const std::vector<Case> cases = {
        {4, LivesSystem::AddLife, 5},    {5, LivesSystem::AddLife, 5},    {9, LivesSystem::AddLife, 5},
        {-3, LivesSystem::AddLife, 0},   {1, LivesSystem::RemoveLife, 0}, {0, LivesSystem::RemoveLife, 0},
        {9, LivesSystem::RemoveLife, 5}, {2, LivesSystem::Refill, 5},
    };
    for (const Case& c : cases) {
        store.SetInt(PrefKeys::NumLives, c.stored);
        c.change(config);
        EXPECT_EQ(store.GetInt(PrefKeys::NumLives), c.after) << "from " << c.stored;
    }
}

}  // namespace
}  // namespace chainfall::economy_test
