#include "systems/collect_blockers_goal_tracking_system.h"

#include "board/board_data.h"
#include "widgets/goals_widget.h"

namespace chainfall {

void CollectBlockersGoalTrackingSystem::Initialize(GoalsWidget* widget) {
    goalsWidget = widget;
    Enabled = true;
}

void CollectBlockersGoalTrackingSystem::OnCreate() {
    RequireAnyForUpdate<BlockerDestroyedEvent>();
    Enabled = false;
}

void CollectBlockersGoalTrackingSystem::OnUpdate() {
    auto& entities = Entities();
    for (platform::Entity e : entities.With<BlockerDestroyedEvent>()) {
        if (goalsWidget) goalsWidget->OnBlockerDestroyed(entities.GetComponentData<BlockerDestroyedEvent>(e));
        CommandBuffer().DestroyEntity(e);
    }
}

}  // namespace chainfall
