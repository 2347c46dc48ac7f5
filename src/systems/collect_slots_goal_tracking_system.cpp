#include "systems/collect_slots_goal_tracking_system.h"

#include "systems/level_flow.h"

namespace chainfall {

void CollectSlotsGoalTrackingSystem::OnUpdate() {
    jellyHit = false;
    GoalTrackingSystem::OnUpdate();
    // Once per frame, after every floor was counted: the goal may have just been met.
    LevelSession* session = LevelSession::Of(GetWorld());
    if (jellyHit && session) LevelFlow::OnJellyDestroyed(*session, GetWorld());
}

void CollectSlotsGoalTrackingSystem::Track(LevelGoals& goals, const SlotDestroyedEvent& evt,
                                           std::vector<GoalCount>& out) {
    goals.CountSlot(evt, out);
    jellyHit = jellyHit || evt.Type == SlotType::Jelly;
}

}  // namespace chainfall
