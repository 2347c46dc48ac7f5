#include "systems/collect_collectibles_goal_tracking_system.h"

#include "board/board_data.h"
#include "widgets/goals_widget.h"

namespace chainfall {

void CollectCollectiblesGoalTrackingSystem::Initialize(GoalsWidget* widget) {
    goalsWidget = widget;
    Enabled = true;
}

void CollectCollectiblesGoalTrackingSystem::OnCreate() {
    RequireAnyForUpdate<CollectibleCollectedEvent>();
    Enabled = false;
}

void CollectCollectiblesGoalTrackingSystem::OnUpdate() {
    auto& entities = Entities();
    for (platform::Entity e : entities.With<CollectibleCollectedEvent>()) {
        if (goalsWidget)
            goalsWidget->OnCollectibleCollected(entities.GetComponentData<CollectibleCollectedEvent>(e));
        // Also when the landing already asked for gravity: an extra settle is harmless.
        CommandBuffer().CreateEntity(ApplyGravityData{0, 0, MoveDirection::Horizontal});
        CommandBuffer().DestroyEntity(e);
    }
}

}  // namespace chainfall
