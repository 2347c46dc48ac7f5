// What a released chain does to the floors under it and the blockers beside it.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenarios/scenario.h"

namespace chainfall::test {
namespace {

int Count(const Json& sounds, const std::string& name) {
    return int(std::count(sounds.begin(), sounds.end(), name));
}

// 906:  2 3 2 / 3 2 3 / 1·Ice2 1·Ice 1·Ice3 / 4 4 4
TEST(DestructionScenario, IceUnderAChainStepsDownOnce) {
    Scenario s(ScenarioFixture("906.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    auto dumps = s.Play("swipe 0 2 1 2 2 2\nsettle\ndump");
    ASSERT_EQ(dumps.size(), 1u) << s.Errors();
    const Json& d = dumps[0];
    EXPECT_EQ(CellAt(d, 0, 2)["slot"], Json("Ice"));
    EXPECT_EQ(CellAt(d, 1, 2)["slot"], Json("Normal"));
    EXPECT_EQ(CellAt(d, 2, 2)["slot"], Json("Ice2"));
    EXPECT_EQ(Destroyed(d, "slots", "Ice2"), 1);
    EXPECT_EQ(Destroyed(d, "slots", "Ice"), 1);
    EXPECT_EQ(Destroyed(d, "slots", "Ice3"), 1);
    EXPECT_EQ(Count(d["sounds"], "Ice"), 1) << "only the last layer of ice sounds";
    EXPECT_EQ(d["goals"][0]["remaining"], 2) << "an Ice goal counts only plain Ice hits";
    // The tiles that fell onto the floors do not take them along.
    for (int x = 0; x < 3; ++x) EXPECT_EQ(CellAt(d, x, 3)["slot"], Json("Normal"));
}

// 907:  2 3 2 3 / 1 S2 S1 2 / 1 1 3 2 / 4 4 4 4 — the chain (0,1) (0,2) (1,2) touches the Stone2
// on two sides and the Stone only across a corner.
TEST(DestructionScenario, AStoneBesideAChainIsHitOnceAndOnlyOnASide) {
    Scenario s(ScenarioFixture("907.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    auto dumps = s.Play("swipe 0 1 0 2 1 2\nsettle\ndump");
    ASSERT_EQ(dumps.size(), 1u) << s.Errors();
    const Json& d = dumps[0];
    EXPECT_EQ(CellAt(d, 1, 1)["blocker"], Json("Stone"));
    EXPECT_EQ(CellAt(d, 2, 1)["blocker"], Json("Stone"));
    EXPECT_EQ(Destroyed(d, "blockers", "Stone2"), 1);
    EXPECT_EQ(DestroyedTotal(d, "blockers"), 1);
    EXPECT_EQ(Count(d["sounds"], "Stone"), 0) << "a stone that steps down makes no sound";
    EXPECT_EQ(d["goals"][0]["remaining"], 1);
}

// 904:  1 H 2 / S2 1 3 / ... — the Stone2 touches two chain cells ((0,0) above, (1,1) right).
TEST(DestructionScenario, AStoneTouchingTwoChainCellsStepsDownOnce) {
    Scenario s(ScenarioFixture("904.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    auto dumps = s.Play("swipe 0 0 1 1 2 2\nsettle\ndump");
    ASSERT_EQ(dumps.size(), 1u) << s.Errors();
    EXPECT_EQ(CellAt(dumps[0], 0, 1)["blocker"], Json("Stone"));
    EXPECT_EQ(Destroyed(dumps[0], "blockers", "Stone2"), 1);
}

// 908:  2 3 2 / 3 2 3 / 1 1·Cage 1 / 4 4 4 — the middle Color1 is held by its cage.
// A caged tile joins a chain like any tile of its colour; the chain strips the cage and frees the
// tile instead of destroying it.
TEST(DestructionScenario, AChainThroughACagedTileFreesIt) {
    Scenario s(ScenarioFixture("908.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    const Json start = s.Dump();
    ASSERT_EQ(CellAt(start, 1, 2)["held"], true);
    ASSERT_EQ(CellAt(start, 1, 2)["overlay"], Json("Cage"));
    auto dumps = s.Play("swipe 0 2 1 2 2 2\nsettle\ndump");
    ASSERT_EQ(dumps.size(), 1u) << s.Errors();
    const Json& d = dumps[0];
    EXPECT_EQ(DestroyedTotal(d, "tiles"), 2);
    EXPECT_EQ(d["destroyed"]["slots"], Json({{"Cage", 1}}));
    EXPECT_EQ(d["movesLeft"], 4);
    EXPECT_EQ(CellAt(d, 1, 2)["color"], Json("Color1"));
    EXPECT_EQ(CellAt(d, 1, 2)["held"], false);
    EXPECT_EQ(CellAt(d, 1, 2)["overlay"], nullptr);
}

}  // namespace
}  // namespace chainfall::test
