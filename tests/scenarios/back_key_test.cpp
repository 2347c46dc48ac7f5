// The back key (Escape, Android back) in a level: it pauses, and closes the pause again.
#include <gtest/gtest.h>

#include "scenarios/scenario.h"

namespace chainfall::test {
namespace {

constexpr const char* SpendTheOneMove = "swipe 0 2 1 2 2 2\nsettle\n";

TEST(BackKeyInLevel, OpensThePausePopupAndASecondPressClosesIt) {
    Scenario s(ScenarioFixture("903.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    const auto dumps = s.Play("back\nwait 0.5\ndump\nback\nwait 0.5\ndump\nswipe 0 0 1 0 1 1\ndump");
    ASSERT_EQ(dumps.size(), 3u) << s.Errors();
    EXPECT_EQ(dumps[0]["dialogs"], Json::array({"Popups/PausePopup"}));
    EXPECT_EQ(dumps[0]["inputLocked"], true) << "the board waits under the pause";
    EXPECT_EQ(dumps[1]["dialogs"], Json::array());
    EXPECT_EQ(dumps[1]["inputLocked"], false);
    EXPECT_EQ(DestroyedTotal(dumps[2], "tiles"), 3) << "and the level plays on";
}

TEST(BackKeyInLevel, DoesNothingOnceTheLevelHasEnded) {
    Scenario s(ScenarioFixture("914.json"));  // one move, the goal cannot be met with it
    ASSERT_TRUE(s.Start()) << s.Errors();
    const auto dumps = s.Play(std::string(SpendTheOneMove) + "wait 1.5\ndump\nback\nwait 0.5\ndump");
    ASSERT_EQ(dumps.size(), 2u) << s.Errors();
    EXPECT_EQ(dumps[0]["state"], "lost");
    EXPECT_EQ(dumps[1]["popups"].size(), 0u) << "no pause over the end of the level";
}

}  // namespace
}  // namespace chainfall::test
