// The end of a turn: the level is judged, jelly spreads.
#include <gtest/gtest.h>

#include "board/level_session.h"
#include "platform/ecs/world.h"
#include "platform/runtime/runtime.h"
#include "scenarios/scenario.h"
#include "systems/possible_move_system.h"

namespace chainfall::test {
namespace {

// 913 and 914 share the board 2 3 2 / 3 2 3 / 1 1 1 and one move; the goal asks for 3 or 4 Color1.
TEST(LevelEndScenario, TheLastMoveWinsOnlyWhenItCompletesTheGoals) {
    struct Case {
        const char* fixture;
        const char* state;
        int remaining;
    } cases[] = {{"913.json", "won", 0}, {"914.json", "lost", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        Scenario s(ScenarioFixture(c.fixture));
        ASSERT_TRUE(s.Start()) << s.Errors();
        auto dumps = s.Play("swipe 0 2 1 2 2 2\nsettle\ndump\nwait 1\ndump");
        ASSERT_EQ(dumps.size(), 2u) << s.Errors();
        EXPECT_EQ(dumps[0]["movesLeft"], 0);
        EXPECT_EQ(dumps[0]["goals"][0]["remaining"], c.remaining);
        EXPECT_EQ(dumps[0]["state"], c.state);
        EXPECT_EQ(dumps[1]["state"], c.state) << "the verdict holds";
    }
}

TEST(LevelEndScenario, NoInputIsTakenOnceTheMovesAreGone) {
    Scenario s(ScenarioFixture("914.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    // After the move the refilled top row is a Color6 chain.
    auto dumps = s.Play("swipe 0 2 1 2 2 2\nsettle\ndump\nswipe 0 0 1 0 2 0\nsettle\ndump");
    ASSERT_EQ(dumps.size(), 2u) << s.Errors();
    ASSERT_EQ(Rows(dumps[0])[0], "Color6 Color6 Color6");
    EXPECT_EQ(DestroyedTotal(dumps[1], "tiles"), 0);
    EXPECT_EQ(Rows(dumps[1]), Rows(dumps[0]));
    EXPECT_EQ(dumps[1]["movesLeft"], 0);
}

// 915:  2·Jelly 2 3 2 3 / S1 3 2 3 2 / 5 2 3 2 3 / 5 4 1 1 1 — the stone fences the jelly in, so its
// only plain neighbour is (1,0).
TEST(LevelEndScenario, JellySpreadsByOneTileOncePerMove) {
    Scenario s(ScenarioFixture("915.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    auto dumps = s.Play(
        "dump\n"
        "swipe 2 3 3 3 4 3\nsettle\ndump\n"  // a move
        "swipe 2 0 3 0 4 0\nsettle\ndump\n"  // a move on the refilled Color6 row
        "swipe 2 0 3 0\nsettle\ndump\n"      // a chain of two: no move
        "wait 2\ndump");
    ASSERT_EQ(dumps.size(), 5u) << s.Errors();
    std::vector<int> jelly, moves;
    for (const Json& d : dumps) {
        jelly.push_back(OverlayCount(d, "Jelly"));
        moves.push_back(d["movesLeft"]);
    }
    EXPECT_EQ(moves, (std::vector<int>{5, 4, 3, 3, 3}));
    EXPECT_EQ(jelly, (std::vector<int>{1, 2, 3, 3, 3}));
    EXPECT_EQ(CellAt(dumps[1], 1, 0)["overlay"], Json("Jelly"));
    EXPECT_EQ(CellAt(dumps[1], 1, 0)["held"], false) << "spread jelly does not pin its tile";
    EXPECT_EQ(CellAt(dumps[1], 0, 0)["held"], true);
}

// A lost board is dead: the idle hint must not light a chain on it, nor open the board for one.
TEST(LevelEndScenario, NoHintGlowsOnALostBoard) {
    Scenario s(ScenarioFixture("914.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    auto dumps = s.Play("swipe 0 2 1 2 2 2\nsettle\nwait 8\ndump");
    ASSERT_EQ(dumps.size(), 1u) << s.Errors();
    ASSERT_EQ(dumps[0]["state"], "lost");
    platform::World& world = s.Runner().Runtime().GetWorld();
    ASSERT_TRUE(world.GetSystem<PossibleMoveSystem>());
    EXPECT_FALSE(world.GetSystem<PossibleMoveSystem>()->Hint().IsShowing());
    EXPECT_TRUE(LevelSession::Of(world)->Turn.InputLocked);
}

}  // namespace
}  // namespace chainfall::test
