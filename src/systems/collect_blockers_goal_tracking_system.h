#pragma once

#include "platform/ecs/system_base.h"

namespace chainfall {

class GoalsWidget;

// Counts broken blockers (stone, wood, jam) for the blocker goals.
class CollectBlockersGoalTrackingSystem final : public platform::SystemBase {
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
