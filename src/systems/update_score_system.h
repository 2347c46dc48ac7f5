#pragma once

#include <vector>

#include "board/level_goals.h"
#include "platform/ecs/system_base.h"

namespace chainfall {

struct GameConfiguration;

// Adds a fixed score per destroyed tile (vines, cage or jelly included) to the level session and
// counts it for the score goals. It leaves the events for the tile goals to consume.
class UpdateScoreSystem final : public platform::SystemBase {
public:
    // Enables the system; the session's score starts at 0.
    void Initialize(const GameConfiguration& gameConfig);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    int defaultTileScore = 0;
    std::vector<GoalCount> counts;  // reused: counting allocates nothing
};

}  // namespace chainfall
