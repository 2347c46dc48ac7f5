/*
 * Checks what the end of a settle decides: whether another booster fires, whether the turn is
 * over, whether the level is won or lost, and whether the player gets the input back. Many tests
 * call OnGravityCompleted directly, so that one call stands for one settle without any falling;
 * the jelly test and the tests that play a chain go through EndMove and the running systems
 * instead. The turn's flags, its waiting line PendingBoosterTiles and the session's Outcome are
 * set up first, because they select which of these steps take place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/level_session.h"
#include "systems/collect_tiles_goal_tracking_system.h"
#include "systems/gravity_scene.h"
#include "systems/tile_utils.h"

namespace chainfall {
namespace {

using platform::Entity;
using testing::BoardRecord;
using testing::GravityScene;
using Rows = std::vector<std::string>;

// An amount of 0 makes a goal that is met from the start, which the award test relies on.
LevelGoalData CollectColor1(int amount) {
    LevelGoalData goal;
    goal.Type = GoalType::CollectTiles;
    goal.ColorTileType = ColorTileType::Color1;
    goal.Amount = amount;
    return goal;
}

// ---- boosters, one per settle ----

class BoosterHandOver : public ::testing::Test {
protected:
    BoosterHandOver() : scene(BoardRecord({"12", "34"})), a(scene.At(0, 0)), b(scene.At(1, 0)) {}

    void EndOfSettle() { scene.System<AnimateGravitySystem>().OnGravityCompleted(); }
    // What the booster resolution does with an armed booster: fire it and take the request.
    void Fire(Entity booster) {
        auto& entities = scene.Entities();
        entities.RemoveComponent<PendingBoosterData>(booster);
        // Walks a copy, so that destroying entities cannot disturb the list being iterated.
        for (Entity e : std::vector<Entity>(entities.With<ResolveBoostersData>())) entities.DestroyEntity(e);
    }
    // Only the type of the argument matters; its value is never read.
    size_t Count(auto tag) { return scene.Entities().Count<decltype(tag)>(); }
    bool Armed(Entity e) { return scene.Entities().HasComponent<PendingBoosterData>(e); }
    std::vector<Entity>& Waiting() { return scene.Turn().PendingBoosterTiles; }

    // Must stay declared before a and b: members are initialised in declaration order, and both
    // are looked up in the scene.
    GravityScene scene;
    Entity a, b;
};

TEST_F(BoosterHandOver, WaitingBoostersFireInOrderAndTheTurnEndsAfterTheLast) {
    Waiting() = {a, b};
    // Three settles empty the line {a, b}: the first arms a and leaves {b}, the second arms b and
    // leaves it empty, and the third finds nothing to fire and ends the turn.
    EndOfSettle();
    EXPECT_TRUE(Armed(a));
    EXPECT_FALSE(Armed(b));
    EXPECT_EQ(Count(ResolveBoostersData{}), 1u);
    EXPECT_EQ(Waiting(), (std::vector<Entity>{b}));
    EXPECT_EQ(Count(GravityFinishedEvent{}), 0u);

    // Has to come before the next settle, since a booster that is still armed would be asked to
    // fire again while b kept waiting.
    Fire(a);
    EndOfSettle();
    EXPECT_TRUE(Armed(b));
    EXPECT_TRUE(Waiting().empty());
    EXPECT_EQ(Count(GravityFinishedEvent{}), 0u);

    Fire(b);
    EndOfSettle();
    EXPECT_EQ(Count(GravityFinishedEvent{}), 1u);
    EXPECT_EQ(Count(ResolveBoostersData{}), 0u);
}

TEST_F(BoosterHandOver, AnArmedBoosterFiresBeforeTheNextWaitingOne) {
    scene.Entities().AddComponentData(a, PendingBoosterData{});
    Waiting() = {b};
    EndOfSettle();
    // The request is for a, which is already armed, so b keeps its place in the line.
    EXPECT_EQ(Count(ResolveBoostersData{}), 1u);
    EXPECT_FALSE(Armed(b));
    EXPECT_EQ(Waiting(), (std::vector<Entity>{b}));
    EXPECT_EQ(Count(GravityFinishedEvent{}), 0u);
}

TEST_F(BoosterHandOver, AWaitingBoosterThatIsGoneIsDroppedAndFiresNothing) {
    // Created and destroyed at once to get a handle whose entity no longer exists.
    const Entity gone = scene.Entities().CreateEntity();
    scene.Entities().DestroyEntity(gone);
    Waiting() = {gone, b};
    EndOfSettle();
    // Dropping the dead handle uses up this settle: nothing is armed, but the turn does not end
    // either, because b is still in the line. The next settle arms it.
    EXPECT_EQ(Count(ResolveBoostersData{}), 0u);
    EXPECT_EQ(Count(GravityFinishedEvent{}), 0u);
    EXPECT_EQ(Waiting(), (std::vector<Entity>{b}));
    EndOfSettle();
    EXPECT_TRUE(Armed(b));
}

TEST_F(BoosterHandOver, NothingIsTakenWhileABoosterOfTheTurnIsStillToFire) {
    Waiting() = {b};
    scene.Turn().IsBoosterExploding = true;
    EndOfSettle();
    // Cleared before the other flag is set, so each of the two calls tests one flag alone.
    scene.Turn().IsBoosterExploding = false;
    scene.Turn().IsBoosterChainResolving = true;
    EndOfSettle();
    EXPECT_EQ(Waiting(), (std::vector<Entity>{b}));
    EXPECT_EQ(Count(ResolveBoostersData{}), 0u);
    EXPECT_EQ(Count(GravityFinishedEvent{}), 0u);
}

// ---- possible-move check and input ----

TEST(EndOfSettle, AsksForAPossibleMoveCheckOnlyOnAQuietBoard) {
    struct FlagCase {
        const char* name;
        void (*set)(LevelSession&);
    };
    const FlagCase cases[] = {
        {"end-game sequence", [](LevelSession& s) { s.Outcome = LevelOutcome::Awarding; }},
        {"boosting", [](LevelSession& s) { s.Turn.IsBoosting = true; }},
        {"won", [](LevelSession& s) { s.Outcome = LevelOutcome::Won; }},
        {"swapping", [](LevelSession& s) { s.Turn.IsSwapping = true; }},
        {"knife cutting", [](LevelSession& s) { s.Turn.IsKnifeCutting = true; }},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case keeps a flag from one case out of the next.
        GravityScene scene(BoardRecord({"12"}));
        c.set(scene.Session());
        scene.System<AnimateGravitySystem>().OnGravityCompleted();
        EXPECT_EQ(scene.Entities().Count<CheckPossibleMoveTag>(), 0u);
    }
    // The same board with no flag set does get its check, so the zeros above come from the flags.
    GravityScene scene(BoardRecord({"12"}));
    scene.System<AnimateGravitySystem>().OnGravityCompleted();
    EXPECT_EQ(scene.Entities().Count<CheckPossibleMoveTag>(), 1u);
}

TEST(EndOfSettle, GivesTheInputBackUnlessTheLevelIsWon) {
    for (bool won : {false, true}) {
        SCOPED_TRACE(won ? "won" : "playing");
        GravityScene scene(BoardRecord({"12"}));
        scene.Turn().InputLocked = true;
        if (won) scene.Session().Outcome = LevelOutcome::Won;
        scene.System<AnimateGravitySystem>().OnGravityCompleted();
        // The lock set above survives only a won level: true stays true when won and turns false
        // while playing.
        EXPECT_EQ(scene.Turn().InputLocked, won);
    }
}

// ---- jelly ----

int JellyTiles(GravityScene& scene) {
    int count = 0;
    for (const std::string& row : scene.Map()) count += int(std::count(row.begin(), row.end(), 'j'));
    return count;
}

// Booster cascades after the first settle of a move see the same moves count and spread nothing.
TEST(EndOfSettle, JellySpreadsByOneTileOncePerMove) {
    GravityScene scene(BoardRecord({"j11", "222", "333"}, 10));
    ASSERT_EQ(JellyTiles(scene), 1);
    scene.EndMove();
    scene.rt.Step();
    EXPECT_EQ(JellyTiles(scene), 2);
    // The move takes the count from 10 to 9, and the spread remembers that 9. The next settle
    // still sees 9 and spreads nothing; the second move brings 8, so the jelly grows again.
    EXPECT_EQ(scene.Session().NumMoveSpawnJelly, 9);

    scene.Entities().CreateEntity(ApplyGravityData{});  // a booster's blast, same move
    scene.Entities().CreateEntity(CheckGravityTag{});
    scene.rt.Step();
    EXPECT_EQ(JellyTiles(scene), 2);

    scene.EndMove();
    scene.rt.Step();
    EXPECT_EQ(JellyTiles(scene), 3);
}

// ---- the level's state, judged at the end of each settle ----

// A level with one tile goal, counted by its tracker, as the end of a turn needs it.
class JudgedLevel : public ::testing::Test {
protected:
    void Start(const Rows& board, int moves, int color1Needed) {
        scene.reset();  // one runtime at a time
        scene = std::make_unique<GravityScene>(BoardRecord(board, moves, {CollectColor1(color1Needed)}));
        // Comes before any chain, so that the tracker is ready when the first tiles are destroyed.
        scene->System<CollectTilesGoalTrackingSystem>().Initialize();
    }
    // A chain along the given cells of the top row, released.
    void Chain(const std::vector<int>& cells) {
        BoardCells& board = scene->Board();
        // The tiles go before the move is ended, so the goal has its new count by the time the
        // settle judges the level. The cells are indices along the rows, which makes 0, 1 and 2
        // the top row on a board three wide.
        TileUtils::DestroyTiles(cells, board.TileEntities, board.TileGos, board.Slots, nullptr, board.Width,
                                board.Height, false);
        scene->EndMove(int(cells.size()), cells.back());
        scene->rt.RunSeconds(1);
    }
    LevelSession& Session() { return scene->Session(); }

    std::unique_ptr<GravityScene> scene;
};

TEST_F(JudgedLevel, ALastMoveThatCompletesTheGoalsWins) {
    // Three tiles are needed and the chain destroys three with the only move, so running out of
    // moves and meeting the goal coincide; the win takes precedence.
    Start({"111", "222"}, 1, 3);
    Chain({0, 1, 2});
    EXPECT_EQ(Session().MovesLeft, 0);
    EXPECT_TRUE(Session().Goals.HasPlayerWon());
    EXPECT_TRUE(Session().IsWon());
    EXPECT_FALSE(Session().IsLost());
    EXPECT_TRUE(scene->Turn().InputLocked);
    EXPECT_EQ(scene->Entities().Count<CheckPossibleMoveTag>(), 0u);
}

TEST_F(JudgedLevel, ALastMoveThatLeavesAGoalOpenLoses) {
    // One tile more than the chain can give, so the last move ends at 3 of 4.
    Start({"111", "222"}, 1, 4);
    Chain({0, 1, 2});
    EXPECT_EQ(Session().MovesLeft, 0);
    EXPECT_FALSE(Session().IsWon());
    EXPECT_TRUE(Session().IsLost());
}

TEST_F(JudgedLevel, AMoveWithMovesLeftJudgesNothing) {
    // Again 3 of 4, but one move is left, so the level goes on and the input is free.
    Start({"111", "222"}, 2, 4);
    Chain({0, 1, 2});
    EXPECT_FALSE(Session().IsWon());
    EXPECT_FALSE(Session().IsLost());
    EXPECT_FALSE(scene->Turn().InputLocked);
}

TEST_F(JudgedLevel, AfterThreeReshufflesInARowTheRestartIsOffered) {
    // The values on both sides of the limit: two reshuffles offer nothing, three ask for the
    // dialog.
    for (int swaps : {2, 3}) {
        SCOPED_TRACE(swaps);
        Start({"111", "222"}, 5, 4);
        scene->Turn().SwapCount = swaps;
        scene->System<AnimateGravitySystem>().OnGravityCompleted();
        EXPECT_EQ(Session().StuckOffered, swaps >= 3);
        const std::vector<LevelDialog> asked = Session().TakeDialogRequests();
        EXPECT_EQ(asked, swaps >= 3 ? std::vector<LevelDialog>{LevelDialog::CantFindPossible}
                                    : std::vector<LevelDialog>{});
    }
}

// While the award boosters fire, each settle fires the next one instead of judging the level.
TEST_F(JudgedLevel, DuringTheEndGameSequenceTheSettleFiresTheNextAwardBooster) {
    Start({"j11", "222"}, 3, 0);
    Session().Outcome = LevelOutcome::Awarding;
    const Entity award = scene->At(1, 1);
    // Only a booster, not yet armed: the settle has to find it on the board and arm it, as the
    // waiting line is empty.
    scene->Entities().AddComponentData(award, BoosterData{BoosterType::Horizontal});
    ASSERT_TRUE(Session().Goals.HasPlayerWon());
    scene->System<AnimateGravitySystem>().OnGravityCompleted();

    EXPECT_TRUE(scene->Entities().HasComponent<PendingBoosterData>(award));
    EXPECT_EQ(Session().Outcome, LevelOutcome::Awarding);  // its goals are met, but the award comes first
    // The jelly does not spread during the sequence either.
    EXPECT_EQ(JellyTiles(*scene), 1);
    EXPECT_EQ(scene->Entities().Count<CheckPossibleMoveTag>(), 0u);
}

}  // namespace
}  // namespace chainfall
