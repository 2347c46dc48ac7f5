#pragma once

#include "board/board_data.h"
#include "systems/goal_tracking_system.h"

namespace chainfall {

// Counts collectibles that reached the bottom, and settles the board again for each one so the
// column closes over the cell it left.
class CollectCollectiblesGoalTrackingSystem final : public GoalTrackingSystem<CollectibleCollectedEvent> {
protected:
    void Track(const CollectibleCollectedEvent& evt) override;
};

}  // namespace chainfall
