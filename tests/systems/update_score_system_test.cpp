/*
 * Checks how destroyed tiles become score, and how that score reaches the score bar, the stars and
 * the goals. DestroyTiles only queues events; a runtime step lets the score system and the
 * tile-goal system read them, and the session passes the changes on to the two widgets through its
 * callbacks. Start must run before any tiles are destroyed, since it creates the session and
 * connects those callbacks.
 */
#include "systems/update_score_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/board_data.h"
#include "board/game_configuration.h"
#include "board/level_data.h"
#include "board/level_session.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/graphics.h"
#include "systems/collect_tiles_goal_tracking_system.h"
#include "widgets/goal_test_support.h"
#include "widgets/goals_widget.h"
#include "widgets/score_widget.h"

namespace chainfall {
namespace {

using namespace chainfall::testing;
using platform::SystemPass;

class UpdateScoreTest : public ::testing::Test {
protected:
    UpdateScoreTest()
        : world(runtime.GetWorld()),
          goals(GoalsWidget::Build(runtime.CurrentScene().CreateObject("Goals"), nullptr)),
          bar(ScoreWidget::Build(runtime.CurrentScene().CreateObject("Score"))),
          score(world.AddSystem<UpdateScoreSystem>(SystemPass::Simulation, "UpdateScoreSystem")),
          tiles(world.AddSystem<CollectTilesGoalTrackingSystem>(SystemPass::Simulation,
                                                                "CollectTilesGoalTrackingSystem")) {
        // Ten points a tile puts the stars at 10, 20 and 30 tiles. The thresholds are set before
        // the bar is initialized from the level.
        config.DefaultTileScore = 10;
        level.Star1Score = 100;
        level.Star2Score = 200;
        level.Star3Score = 300;
        bar.Initialize(level);
    }

    // The level start; the bar and the goals are told through the session, as the in-level
    // screen wires them.
    void Start(std::vector<LevelGoalData> goalList) {
        level.Goals = goalList;
        session = &LevelSession::Start(world, level);
        session->Goals.Initialize(goalList, std::vector<ColorTileType>{});
        goals.Initialize(session->Goals);
        // Subscribed before the score system is initialized, so the bar also hears the score being
        // set to zero.
        session->OnScoreChanged.Subscribe([this](int value) { bar.UpdateScore(value); });
        session->OnGoalCounted.Subscribe([this](const GoalCount& count) { goals.OnGoalCounted(count); });
        score.Initialize(config);
        tiles.Initialize();
    }
    // Creates events only, with no tiles behind them; the score stays as it is until the next
    // step.
    void DestroyTiles(int count, VinesCageType cover = VinesCageType::None) {
        for (int i = 0; i < count; ++i)
            world.Entities().CreateEntity(TileDestroyedEvent{ColorTileType::Color1, {}, cover});
    }

    // Members are built in declaration order: the runtime comes first because the world and both
    // widgets are taken from it, and score precedes tiles so that its system is added first.
    platform::Runtime runtime{std::make_unique<platform::HeadlessBackend>(), {}};
    platform::World& world;
    GameConfiguration config;
    LevelData level;
    // Null until Start, which each test calls first.
    LevelSession* session = nullptr;
    GoalsWidget& goals;
    ScoreWidget& bar;
    UpdateScoreSystem& score;
    CollectTilesGoalTrackingSystem& tiles;
    PlayedSounds sounds;
};

TEST_F(UpdateScoreTest, EveryDestroyedTileScoresCoveredOnesToo) {
    Start({TilesGoal(ColorTileType::Color1, 10)});
    DestroyTiles(2);
    DestroyTiles(1, VinesCageType::Cage);
    runtime.Step();

    // Three tiles at 10 points, the caged one included, while the goal of 10 drops only by the two
    // uncovered ones, to 8.
    EXPECT_EQ(session->Score, 30);
    EXPECT_EQ(bar.scoreText->Value, "30");
    // The tile goal saw the same events after the score did, and counted only uncovered tiles.
    EXPECT_EQ(session->Goals.Entries()[0].Goal.Amount(), 8);
    EXPECT_EQ(goals.Widgets()[0]->ShownAmount(), 8);
    EXPECT_EQ(world.Entities().Count<TileDestroyedEvent>(), 0u);

    // 30 + 18 * 10 = 210, which passes the second star at 200 but not the third at 300.
    DestroyTiles(18);
    runtime.Step();
    EXPECT_EQ(session->Score, 210);
    EXPECT_TRUE(bar.star2Achieved);
    EXPECT_FALSE(bar.star3Achieved);
}

TEST_F(UpdateScoreTest, ScoreGoalCompletesInTheFrameOfThe50thTileAndReplaysAfter) {
    Start({ScoreGoal(500)});
    // Four frames of 12 tiles give 480, one short step below the goal of 500; the two tiles after
    // the loop reach it exactly.
    for (int frame = 1; frame <= 4; ++frame) {
        DestroyTiles(12);
        runtime.Step();
    }
    EXPECT_EQ(session->Score, 480);
    EXPECT_FALSE(session->Goals.HasPlayerWon());
    DestroyTiles(2);
    runtime.Step();
    EXPECT_TRUE(session->Goals.HasPlayerWon());
    EXPECT_EQ(sounds.Count("GoalComplete"), 1);
    // The goal is already met, yet one more scoring tile plays its sound a second time.
    DestroyTiles(1);
    runtime.Step();
    EXPECT_EQ(sounds.Count("GoalComplete"), 2);
}

TEST_F(UpdateScoreTest, InitializeStartsFromZero) {
    Start({});
    DestroyTiles(3);
    runtime.Step();
    ASSERT_EQ(session->Score, 30);
    // No step follows, so the reset must reach both the session and the bar's text within this
    // call.
    score.Initialize(config);
    EXPECT_EQ(session->Score, 0);
    EXPECT_EQ(bar.scoreText->Value, "0");
}

}  // namespace
}  // namespace chainfall
