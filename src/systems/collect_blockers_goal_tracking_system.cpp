/*
 * Hands each broken-blocker event on to the goals widget, and does nothing without a widget.
 */
#include "systems/collect_blockers_goal_tracking_system.h"

#include "widgets/goals_widget.h"

namespace chainfall {

void CollectBlockersGoalTrackingSystem::Track(const BlockerDestroyedEvent& evt) {
    if (goalsWidget) goalsWidget->OnBlockerDestroyed(evt);
}

}  // namespace chainfall
