#include "systems/collect_collectibles_goal_tracking_system.h"

#include "widgets/goals_widget.h"

namespace chainfall {

void CollectCollectiblesGoalTrackingSystem::Track(const CollectibleCollectedEvent& evt) {
    if (goalsWidget) goalsWidget->OnCollectibleCollected(evt);
    // Also when the landing already asked for gravity: an extra settle is harmless.
    CommandBuffer().CreateEntity(ApplyGravityData{0, 0, MoveDirection::Horizontal});
}

}  // namespace chainfall
