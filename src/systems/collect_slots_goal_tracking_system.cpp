#include "systems/collect_slots_goal_tracking_system.h"

#include "board/board_data.h"
#include "widgets/goals_widget.h"

namespace chainfall {

void CollectSlotsGoalTrackingSystem::Initialize(GoalsWidget* widget) {
    goalsWidget = widget;
    Enabled = true;
}

void CollectSlotsGoalTrackingSystem::OnCreate() {
    RequireAnyForUpdate<SlotDestroyedEvent>();
    Enabled = false;
}

void CollectSlotsGoalTrackingSystem::OnUpdate() {
    auto& entities = Entities();
    bool jellyHit = false;
    for (platform::Entity e : entities.With<SlotDestroyedEvent>()) {
        const auto& evt = entities.GetComponentData<SlotDestroyedEvent>(e);
        if (goalsWidget) goalsWidget->OnSlotDestroyed(evt);
        jellyHit = jellyHit || evt.Type == SlotType::Jelly;
        CommandBuffer().DestroyEntity(e);
    }
    // Once per frame, after every floor was counted: the goal may have just been met.
    if (jellyHit && goalsWidget) goalsWidget->OnJellyDestroyed();
}

}  // namespace chainfall
