#pragma once

#include "board/board_data.h"
#include "systems/goal_tracking_system.h"

namespace chainfall {

// Counts destroyed floors (ice, jelly, vines, cages) for the floor goals, and asks the level's
// judge whether the jelly goal can still be met once jelly was hit.
class CollectSlotsGoalTrackingSystem final : public GoalTrackingSystem<SlotDestroyedEvent> {
protected:
    void OnUpdate() override;
    void Track(LevelGoals& goals, const SlotDestroyedEvent& evt, std::vector<GoalCount>& out) override;

private:
    bool jellyHit = false;  // this frame
};

}  // namespace chainfall
