// The powerup bar in a level as a player meets it, through the sim runner: `powerup NAME` taps the
// bar, the next touch applies the tool, and no move is spent.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/board_enums.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/runtime.h"
#include "progress/join_game_helper.h"
#include "scenarios/scenario.h"

namespace chainfall::test {
namespace {

TEST(PowerupFlow, ABombFromTheBarSpendsAUnitAndNoMove) {
    Scenario s("4");  // level 4 allows the crusher, the bomb and the swap
    ASSERT_TRUE(s.Start()) << s.Errors();
    s.Runner().Runtime().Prefs().SetInt(PrefKeys::NumBoosters(int(PowerupType::Bomb)), 3);
    const auto dumps = s.Play("dump\npowerup bomb\ntap 1 3\nsettle\ndump");
    ASSERT_EQ(dumps.size(), 2u) << s.Errors();
    EXPECT_EQ(dumps[1]["movesLeft"], dumps[0]["movesLeft"]);
    EXPECT_EQ(int(dumps[1]["stock"]["bomb"]), int(dumps[0]["stock"]["bomb"]) - 1);
    EXPECT_GT(DestroyedTotal(dumps[1], "tiles"), 0);
    EXPECT_EQ(dumps[1]["inputLocked"], false) << "the board is handed back";
}

TEST(PowerupFlow, PausingGivesAnArmedToolBack) {
    Scenario s("4");
    ASSERT_TRUE(s.Start()) << s.Errors();
    s.Runner().Runtime().Prefs().SetInt(PrefKeys::NumBoosters(int(PowerupType::Bomb)), 3);
    const auto dumps = s.Play("powerup bomb\ndump\nbutton settings\nwait 0.5\ndump");
    ASSERT_EQ(dumps.size(), 2u) << s.Errors();
    EXPECT_EQ(dumps[0]["stock"]["bomb"], 2) << "arming takes the unit";
    EXPECT_EQ(dumps[1]["dialogs"], Json::array({"Popups/PausePopup"}));
    EXPECT_EQ(dumps[1]["stock"]["bomb"], 3) << "the pause gives it back";
}

TEST(PowerupFlow, ALevelThatForbidsTheToolsShowsNoBarButtons) {
    Scenario s("1");
    ASSERT_TRUE(s.Start()) << s.Errors();
    const Json dump = s.Dump();
    for (const char* tool : {"crusher", "bomb", "swap", "colorbomb"})
        EXPECT_EQ(std::count(dump["buttons"].begin(), dump["buttons"].end(), tool), 0) << tool;
    s.Play("powerup bomb");
    EXPECT_EQ(s.Status(), SimBadInput);
}

}  // namespace
}  // namespace chainfall::test
