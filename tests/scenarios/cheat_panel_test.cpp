// The cheat panel of the level in play: never seen in the game as shipped, and its two buttons
// start the level before or after the one in play.
#include "screens/cheat_panel.h"

#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "scenarios/scenario.h"

namespace chainfall::test {
namespace {

CheatPanel* FindPanel(Scenario& s) {
    for (const auto& root : s.Runner().Runtime().CurrentScene().Roots())
        if (auto* panel = root->GetComponentInChildren<CheatPanel>(true)) return panel;
    return nullptr;
}

TEST(CheatPanel, HidesItselfAndStepsToTheNeighbouringLevel) {
    struct Case {
        const char* level;
        bool next;
        int reached;
    };
    for (const Case& c : {Case{"5", true, 6}, Case{"5", false, 4}, Case{"1", false, 1}}) {
        Scenario s(c.level);
        ASSERT_TRUE(s.Start()) << s.Errors();
        CheatPanel* panel = FindPanel(s);
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->Object().ActiveInHierarchy()) << "shown, it hides itself at once";
        c.next ? panel->_OnClickNext() : panel->_OnClickPrev();
        const auto dumps = s.Play("wait 4\ndump");
        ASSERT_EQ(dumps.size(), 1u) << s.Errors();
        EXPECT_EQ(dumps[0]["scene"], "Game");
        EXPECT_EQ(dumps[0]["level"], c.reached) << c.level << (c.next ? " next" : " prev");
    }
}

}  // namespace
}  // namespace chainfall::test
