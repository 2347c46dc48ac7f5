#pragma once

#include "platform/ecs/system_base.h"

namespace chainfall {

class GoalsWidget;

// Counts destroyed floors (ice, jelly, vines, cages) for the floor goals, and asks the jelly goal
// whether it can still be met once jelly was hit.
class CollectSlotsGoalTrackingSystem final : public platform::SystemBase {
public:
    // Enables the system; the goals widget is the level's ledger (null: events are only consumed).
    void Initialize(GoalsWidget* goalsWidget);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    GoalsWidget* goalsWidget = nullptr;
};

}  // namespace chainfall
