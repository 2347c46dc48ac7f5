#include "systems/collect_tiles_goal_tracking_system.h"

#include "board/board_data.h"
#include "widgets/goals_widget.h"

namespace chainfall {

void CollectTilesGoalTrackingSystem::Initialize(GoalsWidget* widget) {
    goalsWidget = widget;
    Enabled = true;
}

void CollectTilesGoalTrackingSystem::OnCreate() {
    RequireAnyForUpdate<TileDestroyedEvent>();
    Enabled = false;
}

void CollectTilesGoalTrackingSystem::OnUpdate() {
    auto& entities = Entities();
    for (platform::Entity e : entities.With<TileDestroyedEvent>()) {
        const auto& evt = entities.GetComponentData<TileDestroyedEvent>(e);
        if (goalsWidget && evt.VinesType == VinesCageType::None) goalsWidget->OnTileDestroyed(evt);
        CommandBuffer().DestroyEntity(e);
    }
}

}  // namespace chainfall
