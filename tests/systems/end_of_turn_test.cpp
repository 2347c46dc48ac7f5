#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/game_state.h"
#include "platform/scene/game_object.h"
#include "popups/game_manager.h"
#include "screens/game_screen.h"
#include "systems/collect_tiles_goal_tracking_system.h"
#include "systems/gravity_scene.h"
#include "systems/tile_utils.h"
#include "widgets/goals_widget.h"

namespace chainfall {
namespace {

using platform::Entity;
using testing::BoardRecord;
using testing::GravityScene;
using Rows = std::vector<std::string>;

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
        for (Entity e : std::vector<Entity>(entities.With<ResolveBoostersData>())) entities.DestroyEntity(e);
    }
    size_t Count(auto tag) { return scene.Entities().Count<decltype(tag)>(); }
    bool Armed(Entity e) { return scene.Entities().HasComponent<PendingBoosterData>(e); }
    std::vector<Entity>& Waiting() { return scene.Input().PendingBoosterTiles; }

    GravityScene scene;
    Entity a, b;
};

TEST_F(BoosterHandOver, WaitingBoostersFireInOrderAndTheTurnEndsAfterTheLast) {
    Waiting() = {a, b};
    EndOfSettle();
    EXPECT_TRUE(Armed(a));
    EXPECT_FALSE(Armed(b));
    EXPECT_EQ(Count(ResolveBoostersData{}), 1u);
    EXPECT_EQ(Waiting(), (std::vector<Entity>{b}));
    EXPECT_EQ(Count(GravityFinishedEvent{}), 0u);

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
    EXPECT_EQ(Count(ResolveBoostersData{}), 1u);
    EXPECT_FALSE(Armed(b));
    EXPECT_EQ(Waiting(), (std::vector<Entity>{b}));
    EXPECT_EQ(Count(GravityFinishedEvent{}), 0u);
}

TEST_F(BoosterHandOver, AWaitingBoosterThatIsGoneIsDroppedAndFiresNothing) {
    const Entity gone = scene.Entities().CreateEntity();
    scene.Entities().DestroyEntity(gone);
    Waiting() = {gone, b};
    EndOfSettle();
    EXPECT_EQ(Count(ResolveBoostersData{}), 0u);
    EXPECT_EQ(Count(GravityFinishedEvent{}), 0u);
    EXPECT_EQ(Waiting(), (std::vector<Entity>{b}));
    EndOfSettle();
    EXPECT_TRUE(Armed(b));
}

TEST_F(BoosterHandOver, NothingIsTakenWhileABoosterOfTheTurnIsStillToFire) {
    Waiting() = {b};
    scene.Input().SetBoosterExploding(true);
    EndOfSettle();
    scene.Input().SetBoosterExploding(false);
    scene.Input().SetBoosterChainResolving(true);
    EndOfSettle();
    EXPECT_EQ(Waiting(), (std::vector<Entity>{b}));
    EXPECT_EQ(Count(ResolveBoostersData{}), 0u);
    EXPECT_EQ(Count(GravityFinishedEvent{}), 0u);
}

// ---- possible-move check and input ----

TEST(EndOfSettle, AsksForAPossibleMoveCheckOnlyOnAQuietBoard) {
    struct FlagCase {
        const char* name;
        bool* flag;
    };
    const FlagCase cases[] = {
        {"end-game sequence", &GameState::IsPlayingEndGameSequence},
        {"boosting", &GameState::IsBoosting},
        {"won", &GameState::IsPlayerWon},
        {"swapping", &GameState::IsSwapping},
        {"knife cutting", &GameState::IsKnifeCutting},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        GravityScene scene(BoardRecord({"12"}));
        *c.flag = true;
        scene.System<AnimateGravitySystem>().OnGravityCompleted();
        EXPECT_EQ(scene.Entities().Count<CheckPossibleMoveTag>(), 0u);
        GameState::Reset();
    }
    GravityScene scene(BoardRecord({"12"}));
    scene.System<AnimateGravitySystem>().OnGravityCompleted();
    EXPECT_EQ(scene.Entities().Count<CheckPossibleMoveTag>(), 1u);
}

TEST(EndOfSettle, GivesTheInputBackUnlessTheLevelIsWon) {
    for (bool won : {false, true}) {
        SCOPED_TRACE(won ? "won" : "playing");
        GravityScene scene(BoardRecord({"12"}));
        scene.Input().LockInput();
        GameState::IsPlayerWon = won;
        scene.System<AnimateGravitySystem>().OnGravityCompleted();
        EXPECT_EQ(scene.Input().IsInputLocked(), won);
        GameState::Reset();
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
    EXPECT_EQ(GameState::NumMoveSpawnJelly, 9);

    scene.Entities().CreateEntity(ApplyGravityData{});  // a booster's blast, same move
    scene.Entities().CreateEntity(CheckGravityTag{});
    scene.rt.Step();
    EXPECT_EQ(JellyTiles(scene), 2);

    scene.EndMove();
    scene.rt.Step();
    EXPECT_EQ(JellyTiles(scene), 3);
}

// ---- the level's state, judged by the in-level screen ----

// An in-level screen with a goals ledger, as far as the end of a turn needs one.
class JudgedLevel : public ::testing::Test {
protected:
    void Start(const Rows& board, int moves, int color1Needed) {
        scene.reset();  // one runtime at a time
        scene = std::make_unique<GravityScene>(BoardRecord(board, moves, {CollectColor1(color1Needed)}));
        platform::GameObject& root = scene->rt.CurrentScene().CreateObject("GameScreen");
        root.SetActive(false);  // only its end-of-level entry points are used
        screen = &root.AddComponent<GameScreen>();
        GameManager::Instance()->setBaseScene(screen);
        goals = &GoalsWidget::Build(scene->rt.CurrentScene().CreateObject("Goals"), nullptr);
        goals->Initialize(scene->Board().GetLevelData().Goals,
                          std::vector<ColorTileType>{ColorTileType::Color6});
        screen->goalsWidget = goals;
        scene->System<CollectTilesGoalTrackingSystem>().Initialize(goals);
    }
    // A chain along the given cells of the top row, released.
    void Chain(const std::vector<int>& cells) {
        LevelCreationSystem& board = scene->Board();
        TileUtils::DestroyTiles(cells, board.TileEntities, board.TileGos, board.Slots, nullptr, board.Width,
                                board.Height, false);
        scene->EndMove(int(cells.size()), cells.back());
        scene->rt.RunSeconds(1);
    }

    std::unique_ptr<GravityScene> scene;
    GameScreen* screen = nullptr;
    GoalsWidget* goals = nullptr;
};

TEST_F(JudgedLevel, ALastMoveThatCompletesTheGoalsWins) {
    Start({"111", "222"}, 1, 3);
    Chain({0, 1, 2});
    EXPECT_EQ(scene->Moves().NumRemainingMoves(), 0);
    EXPECT_TRUE(goals->HasPlayerWon());
    EXPECT_TRUE(GameState::IsPlayerWon);
    EXPECT_FALSE(screen->PlayerLost());
    EXPECT_TRUE(scene->Input().IsInputLocked());
    EXPECT_EQ(scene->Entities().Count<CheckPossibleMoveTag>(), 0u);
}

TEST_F(JudgedLevel, ALastMoveThatLeavesAGoalOpenLoses) {
    Start({"111", "222"}, 1, 4);
    Chain({0, 1, 2});
    EXPECT_EQ(scene->Moves().NumRemainingMoves(), 0);
    EXPECT_FALSE(GameState::IsPlayerWon);
    EXPECT_TRUE(screen->PlayerLost());
}

TEST_F(JudgedLevel, AMoveWithMovesLeftJudgesNothing) {
    Start({"111", "222"}, 2, 4);
    Chain({0, 1, 2});
    EXPECT_FALSE(GameState::IsPlayerWon);
    EXPECT_FALSE(screen->PlayerLost());
    EXPECT_FALSE(scene->Input().IsInputLocked());
}

TEST_F(JudgedLevel, AfterThreeReshufflesInARowTheRestartIsOffered) {
    for (int swaps : {2, 3}) {
        SCOPED_TRACE(swaps);
        Start({"111", "222"}, 5, 4);
        GameState::SwapCount = swaps;
        scene->System<AnimateGravitySystem>().OnGravityCompleted();
        EXPECT_EQ(GameState::IsPopupNoPossible, swaps >= 3);
        GameState::Reset();
    }
}

// While the award boosters fire, each settle fires the next one instead of judging the level.
TEST_F(JudgedLevel, DuringTheEndGameSequenceTheSettleFiresTheNextAwardBooster) {
    Start({"j11", "222"}, 3, 0);
    GameState::IsPlayingEndGameSequence = true;
    const Entity award = scene->At(1, 1);
    scene->Entities().AddComponentData(award, BoosterData{BoosterType::Horizontal});
    ASSERT_TRUE(goals->HasPlayerWon());
    scene->System<AnimateGravitySystem>().OnGravityCompleted();

    EXPECT_TRUE(scene->Entities().HasComponent<PendingBoosterData>(award));
    EXPECT_FALSE(GameState::IsPlayerWon);  // its goals are met, but the award comes first
    EXPECT_EQ(JellyTiles(*scene), 1);
    EXPECT_EQ(scene->Entities().Count<CheckPossibleMoveTag>(), 0u);
}

}  // namespace
}  // namespace chainfall
