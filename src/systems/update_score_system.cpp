/*
 * Converts the destroyed-tile events of a pass into score and then reports progress on the score
 * goals. Initialize has to come first, as it supplies the score per tile and enables the system.
 */
#include "systems/update_score_system.h"

#include "board/board_data.h"
#include "board/game_configuration.h"
#include "board/level_session.h"
#include "platform/ecs/world.h"

namespace chainfall {

void UpdateScoreSystem::Initialize(const GameConfiguration& gameConfig) {
    defaultTileScore = gameConfig.DefaultTileScore;
    Enabled = true;
    if (LevelSession* session = LevelSession::Of(GetWorld())) session->SetScore(0);
}

void UpdateScoreSystem::OnCreate() {
    RequireAnyForUpdate<TileDestroyedEvent>();
    Enabled = false;
    counts.reserve(8);
}

void UpdateScoreSystem::OnUpdate() {
    LevelSession* session = LevelSession::Of(GetWorld());
    if (!session) return;
    const int change = defaultTileScore * int(Entities().Count<TileDestroyedEvent>());
    // With 10 points a tile, three events add 30. The goals are counted afterwards, so they see
    // the new total.
    if (change > 0) session->SetScore(session->Score + change);
    counts.clear();
    session->Goals.CountScore(session->Score, counts);
    for (const GoalCount& count : counts) session->OnGoalCounted.Raise("goal counted", count);
}

}  // namespace chainfall
