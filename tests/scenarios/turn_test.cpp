// Whole turns played through the sim runner: what a released chain costs and destroys.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/level_session.h"
#include "platform/ecs/world.h"
#include "platform/runtime/runtime.h"
#include "scenarios/scenario.h"
#include "tools/soak_checks.h"

namespace chainfall::test {
namespace {

// 903:  1 1 2 3 / 2 1 3 2 / 3 2 1 3 / 4 4 4 4 — five moves, refills are all Color6.
TEST(TurnScenario, ChainShapesDecideWhatIsDestroyedAndWhatItCosts) {
    struct Case {
        const char* name;
        const char* gesture;
        int destroyed;  // Color1 tiles
    } cases[] = {
        {"a tap", "tap 0 0", 0},
        {"a chain of two", "swipe 0 0 1 0", 0},
        {"a chain of three", "swipe 0 0 1 0 1 1", 3},
        {"diagonal steps", "swipe 0 0 1 1 2 2", 3},
        {"a step back leaves two", "swipe 0 0 1 0 1 1 1 0", 0},
        {"back onto the first tile changes nothing", "swipe 0 0 1 0 1 1 0 0", 3},
        {"a tile of another colour is passed over", "swipe 0 0 0 1 1 1 2 2", 3},
        {"a tile out of reach is not linked", "swipe 0 0 1 0 3 0 2 2", 0},
        {"a flick links the tile it passes over", "swipe 0 0 2 2", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s(ScenarioFixture("903.json"));
        ASSERT_TRUE(s.Start()) << s.Errors();
        auto dumps = s.Play(std::string(c.gesture) + "\ndump\nsettle\ndump");
        ASSERT_EQ(dumps.size(), 2u) << s.Errors();
        const Json& released = dumps[0];
        const Json& settled = dumps[1];
        const bool matched = c.destroyed > 0;
        EXPECT_EQ(released["inputLocked"], matched) << "input locks only for a chain that is destroyed";
        // A chain's tiles go on its release frame, so the first dump counts them.
        EXPECT_EQ(Destroyed(released, "tiles", "Color1"), c.destroyed);
        EXPECT_EQ(DestroyedTotal(released, "tiles") + DestroyedTotal(settled, "tiles"), c.destroyed);
        EXPECT_EQ(settled["movesLeft"], matched ? 4 : 5);
        EXPECT_EQ(settled["goals"][0]["remaining"], 9 - c.destroyed);
        EXPECT_EQ(settled["inputLocked"], false);
        EXPECT_TRUE(s.LoggedErrors().empty()) << s.LoggedErrors().front();
    }
}

TEST(TurnScenario, AStepBackThenForwardKeepsTheNewBranch) {
    Scenario s(ScenarioFixture("903.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    // (1,0) (1,1) (2,2), back to (1,1), on to (0,0): (2,2) is no longer in the chain.
    auto dumps = s.Play("swipe 1 0 1 1 2 2 1 1 0 0\nsettle\ndump");
    ASSERT_EQ(dumps.size(), 1u) << s.Errors();
    EXPECT_EQ(Rows(dumps[0]),
              (std::vector<std::string>{"Color6 Color6 Color2 Color3", "Color2 Color6 Color3 Color2",
                                        "Color3 Color2 Color1 Color3", "Color4 Color4 Color4 Color4"}));
    std::vector<std::string> selects;
    for (const Json& sound : dumps[0]["sounds"])
        if (sound.get<std::string>().starts_with("FruitSelect_")) selects.push_back(sound);
    EXPECT_EQ(selects,
              (std::vector<std::string>{"FruitSelect_1", "FruitSelect_2", "FruitSelect_3", "FruitSelect_3"}))
        << "a step back is silent; the step forward after it plays the new length";
}

// 904:  1 H 2 / S2 1 3 / 2 3 1 / 4 4 4 — the first diagonal step passes between a hole and a stone.
TEST(TurnScenario, ADiagonalStepIgnoresWhatLiesBesideIt) {
    Scenario s(ScenarioFixture("904.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    auto dumps = s.Play("swipe 0 0 1 1 2 2\nsettle\ndump");
    ASSERT_EQ(dumps.size(), 1u) << s.Errors();
    EXPECT_EQ(Destroyed(dumps[0], "tiles", "Color1"), 3);
    EXPECT_EQ(dumps[0]["movesLeft"], 4);
    // The hole is passed by the refill of its column and stays a hole.
    EXPECT_EQ(Rows(dumps[0]), (std::vector<std::string>{"Color6 hole Color6", "Stone Color6 Color2",
                                                        "Color2 Color3 Color3", "Color4 Color4 Color4"}));
}

// 901:  2 3 4 / 3 4 2 / 4 2 3 / 1 1 1 — the anti-diagonal (2,0) (1,1) (0,2) is Color4.
TEST(TurnScenario, APressWhileTheBoardSettlesIsIgnored) {
    Scenario s(ScenarioFixture("901.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    auto dumps = s.Play(
        "swipe 0 3 1 3 2 3\n"
        "swipe 2 0 1 1 0 2\n"  // the fall of the first chain is still running
        "settle\ndump\n"
        "swipe 2 1 1 2 0 3\n"  // the same Color4 chain, one row lower, once input is back
        "settle\ndump");
    ASSERT_EQ(dumps.size(), 2u) << s.Errors();
    EXPECT_EQ(dumps[0]["movesLeft"], 4);
    EXPECT_EQ(Destroyed(dumps[0], "tiles", "Color4"), 0);
    EXPECT_EQ(Rows(dumps[0]), (std::vector<std::string>{"Color6 Color6 Color6", "Color2 Color3 Color4",
                                                        "Color3 Color4 Color2", "Color4 Color2 Color3"}));
    EXPECT_EQ(dumps[1]["movesLeft"], 3);
    EXPECT_EQ(Destroyed(dumps[1], "tiles", "Color4"), 3);
}

TEST(TurnScenario, ScoreAndGoalCountEveryDestroyedTile) {
    struct Case {
        const char* fixture;
        const char* gesture;
        int tiles;
        int goalRemaining;
    } cases[] = {
        {"901.json", "swipe 0 3 1 3 2 3", 3, 3},      // CollectTiles Color1 6
        {"912.json", "swipe 0 3 1 2 2 2 3 2", 4, 1},  // CollectCollectibles Cake 3: two cakes land
        {"906.json", "swipe 0 2 1 2 2 2", 3, 2},      // CollectSlots Ice 3: one plain Ice is hit
        {"907.json", "swipe 0 1 0 2 1 2", 3, 1},      // CollectBlockers Stone2 2
    };
    constexpr int kDefaultTileScore = 10;  // assets/Config/GameConfiguration.json
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        Scenario s(ScenarioFixture(c.fixture));
        ASSERT_TRUE(s.Start()) << s.Errors();
        const Json before = s.Dump();
        EXPECT_EQ(before["score"], 0);
        auto dumps = s.Play(std::string(c.gesture) + "\nsettle\ndump");
        ASSERT_EQ(dumps.size(), 1u) << s.Errors();
        EXPECT_EQ(DestroyedTotal(dumps[0], "tiles"), c.tiles);
        EXPECT_EQ(dumps[0]["score"], c.tiles * kDefaultTileScore);
        EXPECT_EQ(dumps[0]["goals"][0]["remaining"], c.goalRemaining);
        EXPECT_LT(dumps[0]["goals"][0]["remaining"].get<int>(), before["goals"][0]["remaining"].get<int>());
    }
}

// A knife chain of nine ending on a star, with two more stars in its row: the knife's cut met a
// booster already in line and lined it up again, so the turn's booster flag stayed set and the
// board never came to rest. Three opening turns bring the board to that state under this seed.
TEST(TurnScenario, AKnifeChainIntoARowOfStarsEndsTheTurn) {
    Scenario s(ScenarioFixture("knife_into_stars.json"), 1543100853);
    ASSERT_TRUE(s.Start()) << s.Errors();
    auto dumps = s.Play(
        "swipe 5 0 5 1 4 1 3 2 2 1 1 0 0 0 0 1 1 2 2 3 1 4 2 5 3 6 2 7 3 7\nsettle\n"
        "swipe 5 0 5 1 6 1 6 2 5 2 4 2 3 1 2 1 1 1 0 1\nsettle\n"
        "swipe 0 0 1 0 2 1 2 2 1 3 0 4 0 5 1 6 1 7\nsettle\ndump\n"
        "swipe 0 0 1 1 1 2 2 3 1 4 0 5 1 5 1 6 0 7\nsettle\ndump");
    ASSERT_EQ(dumps.size(), 2u) << s.Errors();
    const Json& before = dumps[0];
    // Seed and swipes must still lead here, or the test no longer shows the knife meeting stars.
    const std::vector<std::pair<int, int>> chain = {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {1, 4},
                                                    {0, 5}, {1, 5}, {1, 6}, {0, 7}};
    for (auto [x, y] : chain) ASSERT_EQ(What(before, x, y), "Color1") << x << "," << y;
    for (int x : {0, 1, 3}) ASSERT_EQ(CellAt(before, x, 7)["booster"], "Star") << x;

    const Json& after = dumps[1];
    EXPECT_EQ(after["movesLeft"], before["movesLeft"].get<int>() - 1);
    EXPECT_EQ(after["inputLocked"], false);
    int boosterSounds = 0;
    for (const Json& sound : after["sounds"]) boosterSounds += sound == "Booster";
    // The three stars, and the booster the chain made once a blast reaches it where it fell.
    EXPECT_GE(boosterSounds, 3);
    for (int x : {0, 1, 3}) EXPECT_TRUE(CellAt(after, x, 7)["booster"].is_null()) << x;
    EXPECT_TRUE(s.LoggedErrors().empty()) << s.LoggedErrors().front();
}

// A jelly-covered row booster fired at the bottom of a board whose upper rows are caged: its blast
// only stripped jelly and emptied cells under held tiles, so nothing fell, the blast's settle never
// ended, and the booster it caught stayed armed with no one to fire it. Three opening turns bring
// the board to that state under this seed.
TEST(TurnScenario, ABlastThatLeavesNothingToFallStillEndsItsSettle) {
    Scenario s(ScenarioFixture("blast_over_held_cells.json"), 2483797461);
    ASSERT_TRUE(s.Start()) << s.Errors();
    auto dumps = s.Play(
        "swipe 2 4 2 3 3 3 4 3 5 3 6 3 6 4\nsettle\n"
        "swipe 0 6 1 6 0 7 1 7 2 7\nsettle\n"
        "swipe 4 4 5 4 5 5 4 6 5 7\nsettle\ndump\n"
        "swipe 1 7 0 6 0 7 1 6 2 7\nsettle\ndump");
    ASSERT_EQ(dumps.size(), 2u) << s.Errors();
    const Json& before = dumps[0];
    // Seed and swipes must still lead here, or the test no longer shows a blast with nothing to drop.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 7}, {0, 6}, {0, 7}, {1, 6}, {2, 7}})
        ASSERT_EQ(What(before, x, y), "Color4") << x << "," << y;
    ASSERT_EQ(CellAt(before, 2, 7)["booster"], "Horizontal");
    ASSERT_EQ(CellAt(before, 2, 7)["overlay"], "Jelly");
    ASSERT_EQ(CellAt(before, 5, 7)["booster"], "DiagonalLeft");
    // Caged tiles hold the cells below them, so the blast's cells cannot be refilled.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 5}, {1, 5}, {2, 6}, {6, 6}})
        ASSERT_EQ(CellAt(before, x, y)["overlay"], "Cage") << x << "," << y;

    const Json& after = dumps[1];
    EXPECT_EQ(after["movesLeft"], before["movesLeft"].get<int>() - 1);
    EXPECT_EQ(after["inputLocked"], false);
    int boosterSounds = 0;
    for (const Json& sound : after["sounds"]) boosterSounds += sound == "Booster";
    // The row booster fires twice (its first blast only takes its jelly), then the diagonal one.
    EXPECT_EQ(boosterSounds, 3);
    for (int x = 0; x < 7; ++x) EXPECT_TRUE(CellAt(after, x, 7)["booster"].is_null()) << x;
    EXPECT_TRUE(s.LoggedErrors().empty()) << s.LoggedErrors().front();
}

// A knife chain through a cross, beside a star and a jam: the blasts follow one another while the
// knife's own fall is still landing. A blast's settle that moved nothing once ended at once, so the
// next booster fired into tiles still in flight; a tile it destroyed went back to its pool while
// falling, came out again as the jam's new tile and was dragged by its old fall to another cell.
TEST(TurnScenario, BlastsWaitForEveryFallOfTheTurnToLand) {
    Scenario s(ScenarioFixture("knife_cross_jam.json"), 2077773531);
    ASSERT_TRUE(s.Start()) << s.Errors();
    auto dumps = s.Play(
        "swipe 5 1 4 2 3 2 3 3 2 4\nsettle\nswipe 5 2 4 3 4 4 4 5 5 5\nsettle\n"
        "swipe 6 1 7 2 7 3 6 4 6 5 5 4 4 5\nsettle\nswipe 5 0 5 1 5 2 4 3 5 4 6 3 7 3 6 4\nsettle\n"
        "swipe 2 6 3 6 3 5 2 4 3 3 4 3 3 4\nsettle\nswipe 1 1 2 1 3 1 3 2 3 3 4 3\nsettle\n"
        "swipe 0 6 0 7 1 8 2 8 1 9\nsettle\nswipe 2 0 3 1 3 2 2 2 1 3\nsettle\n"
        "swipe 3 0 4 0 3 1 4 1 3 2\nsettle\nswipe 3 1 3 2 3 3 2 4 1 3 0 2\nsettle\n"
        "swipe 2 1 3 2 4 3 4 4 3 4 2 4\nsettle\ndump\n"
        "swipe 5 6 4 6 3 5 3 6 2 7 1 8 0 7\nsettle\ndump");
    ASSERT_EQ(dumps.size(), 2u) << s.Errors();
    const Json& before = dumps[0];
    // Seed and swipes must still lead here, or the test no longer shows blasts over a landing knife.
    for (auto [x, y] :
         std::vector<std::pair<int, int>>{{5, 6}, {4, 6}, {3, 5}, {3, 6}, {2, 7}, {1, 8}, {0, 7}})
        ASSERT_EQ(What(before, x, y), "Color3") << x << "," << y;
    ASSERT_EQ(CellAt(before, 3, 6)["booster"], "Cross");
    ASSERT_EQ(CellAt(before, 6, 6)["booster"], "Star");
    ASSERT_EQ(CellAt(before, 7, 7)["blocker"], "Jam");

    const Json& after = dumps[1];
    EXPECT_EQ(after["movesLeft"], before["movesLeft"].get<int>() - 1);
    EXPECT_EQ(after["inputLocked"], false);
    EXPECT_TRUE(CellAt(after, 7, 7)["blocker"].is_null()) << "the jam was hit";
    platform::World& world = s.Runner().Runtime().GetWorld();
    const std::vector<std::string> faults = SoakChecks().AtRest(*LevelSession::Of(world), world.Entities());
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_TRUE(s.LoggedErrors().empty()) << s.LoggedErrors().front();
}

// A knife of ten cuts a star with a cross above it: the star's blast met the cross more than once,
// and the cross, chosen to fire next, was lined up as well. It then met itself in its own blast,
// and the turn never ended.
TEST(TurnScenario, ABoosterMetTwiceInOneBlastFiresOnceAndTheTurnEnds) {
    Scenario s(ScenarioFixture("knife_into_boosters_by_wood.json"), 2977730269);
    ASSERT_TRUE(s.Start()) << s.Errors();
    auto dumps = s.Play(
        "swipe 3 2 3 3 3 4 3 5 4 6 5 5\nsettle\nswipe 0 7 1 6 2 5 2 6 3 7 4 6 5 7\nsettle\n"
        "swipe 3 0 4 0 3 1 4 2 5 2 4 3 3 3 3 4\nsettle\nswipe 5 1 5 2 4 2 3 2 3 3 3 4\nsettle\ndump\n"
        "swipe 0 3 1 2 2 2 2 3 2 4 3 3 4 3 4 4 5 4 5 5\nsettle\ndump");
    ASSERT_EQ(dumps.size(), 2u) << s.Errors();
    const Json& before = dumps[0];
    // Seed and swipes must still lead here, or the test no longer shows the star meeting the cross.
    for (auto [x, y] : std::vector<std::pair<int, int>>{
             {0, 3}, {1, 2}, {2, 2}, {2, 3}, {2, 4}, {3, 3}, {4, 3}, {4, 4}, {5, 4}, {5, 5}})
        ASSERT_EQ(What(before, x, y), "Color1") << x << "," << y;
    ASSERT_EQ(CellAt(before, 3, 4)["booster"], "Cross");
    ASSERT_EQ(CellAt(before, 3, 5)["booster"], "Star");

    const Json& after = dumps[1];
    EXPECT_EQ(after["movesLeft"], before["movesLeft"].get<int>() - 1);
    EXPECT_EQ(after["inputLocked"], false);
    int boosterSounds = 0;
    for (const Json& sound : after["sounds"]) boosterSounds += sound == "Booster";
    EXPECT_EQ(boosterSounds, 2) << "the star, then the cross once";
    EXPECT_TRUE(CellAt(after, 3, 4)["booster"].is_null());
    EXPECT_TRUE(CellAt(after, 3, 5)["booster"].is_null());
    EXPECT_TRUE(s.LoggedErrors().empty()) << s.LoggedErrors().front();
}

}  // namespace
}  // namespace chainfall::test
