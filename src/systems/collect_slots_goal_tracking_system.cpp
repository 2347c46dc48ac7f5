#include "systems/collect_slots_goal_tracking_system.h"

#include "widgets/goals_widget.h"

namespace chainfall {

void CollectSlotsGoalTrackingSystem::OnUpdate() {
    jellyHit = false;
    GoalTrackingSystem::OnUpdate();
    // Once per frame, after every floor was counted: the goal may have just been met.
    if (jellyHit && goalsWidget) goalsWidget->OnJellyDestroyed();
}

void CollectSlotsGoalTrackingSystem::Track(const SlotDestroyedEvent& evt) {
    if (goalsWidget) goalsWidget->OnSlotDestroyed(evt);
    jellyHit = jellyHit || evt.Type == SlotType::Jelly;
}

}  // namespace chainfall
