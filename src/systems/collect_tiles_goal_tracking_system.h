#pragma once

#include "platform/ecs/system_base.h"

namespace chainfall {

class GoalsWidget;

// Counts destroyed tiles for the tile goals. A tile freed from vines, a cage or jelly only loses
// its cover: its event is consumed without counting.
class CollectTilesGoalTrackingSystem final : public platform::SystemBase {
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
