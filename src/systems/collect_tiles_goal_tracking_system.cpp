/*
 * Hands a destroyed tile's event to the goals widget, unless the tile was covered.
 */
#include "systems/collect_tiles_goal_tracking_system.h"

#include "widgets/goals_widget.h"

namespace chainfall {

void CollectTilesGoalTrackingSystem::Track(const TileDestroyedEvent& evt) {
    if (goalsWidget && evt.VinesType == VinesCageType::None) goalsWidget->OnTileDestroyed(evt);
}

}  // namespace chainfall
