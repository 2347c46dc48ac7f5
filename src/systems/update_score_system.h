#pragma once

#include "platform/ecs/system_base.h"

namespace chainfall {

class GameState;
class GoalsWidget;
class ScoreWidget;
struct GameConfiguration;

// Adds a fixed score per destroyed tile (vines, cage or jelly included) and tells the score bar
// and the score goals. It leaves the events for the tile goals to consume.
class UpdateScoreSystem final : public platform::SystemBase {
public:
    // Enables the system with a score of 0 and shows it. Any widget may be null.
    void Initialize(const GameConfiguration& gameConfig, GameState* gameState, ScoreWidget* scoreWidget,
                    GoalsWidget* goalsWidget);
    int Score() const { return score; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    ScoreWidget* scoreWidget = nullptr;
    GoalsWidget* goalsWidget = nullptr;
    GameState* gameState = nullptr;
    int defaultTileScore = 0;
    int score = 0;
};

}  // namespace chainfall
