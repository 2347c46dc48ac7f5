#pragma once

#include "board/board_data.h"
#include "systems/goal_tracking_system.h"

namespace chainfall {

// Counts broken blockers (stone, wood, jam) for the blocker goals.
class CollectBlockersGoalTrackingSystem final : public GoalTrackingSystem<BlockerDestroyedEvent> {
protected:
    void Track(LevelGoals& goals, const BlockerDestroyedEvent& evt, std::vector<GoalCount>& out) override {
        goals.CountBlocker(evt, out);
    }
};

}  // namespace chainfall
