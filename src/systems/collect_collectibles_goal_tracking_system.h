#pragma once

#include "platform/ecs/system_base.h"

namespace chainfall {

class GoalsWidget;

// Counts collectibles that reached the bottom, and settles the board again for each one so the
// column closes over the cell it left.
class CollectCollectiblesGoalTrackingSystem final : public platform::SystemBase {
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
