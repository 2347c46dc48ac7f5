#pragma once

#include "board/board_data.h"
#include "systems/goal_tracking_system.h"

namespace chainfall {

// Counts collectibles that reached the bottom, and settles the board again for each one so the
// column closes over the cell it left.
class CollectCollectiblesGoalTrackingSystem final : public GoalTrackingSystem<CollectibleCollectedEvent> {
protected:
    void Track(LevelGoals& goals, const CollectibleCollectedEvent& evt,
               std::vector<GoalCount>& out) override {
        goals.CountCollectible(evt, out);
        // Also when the landing already asked for gravity: an extra settle is harmless.
        CommandBuffer().CreateEntity(ApplyGravityData{0, 0, MoveDirection::Horizontal});
    }
};

}  // namespace chainfall
