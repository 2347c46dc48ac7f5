#include "systems/update_score_system.h"

#include "board/board_data.h"
#include "board/game_configuration.h"
#include "board/game_state.h"
#include "widgets/goals_widget.h"
#include "widgets/score_widget.h"

namespace chainfall {

void UpdateScoreSystem::Initialize(const GameConfiguration& gameConfig, GameState* state, ScoreWidget* bar,
                                   GoalsWidget* goals) {
    defaultTileScore = gameConfig.DefaultTileScore;
    gameState = state;
    scoreWidget = bar;
    goalsWidget = goals;
    score = 0;
    Enabled = true;
    if (scoreWidget) scoreWidget->UpdateScore(0);
}

void UpdateScoreSystem::OnCreate() {
    RequireAnyForUpdate<TileDestroyedEvent>();
    Enabled = false;
}

void UpdateScoreSystem::OnUpdate() {
    const int change = defaultTileScore * int(Entities().Count<TileDestroyedEvent>());
    if (change > 0) {
        score += change;
        if (scoreWidget) scoreWidget->UpdateScore(score);
        if (gameState) gameState->Score = score;
    }
    if (goalsWidget) goalsWidget->OnScoreUpdated(score);
}

}  // namespace chainfall
