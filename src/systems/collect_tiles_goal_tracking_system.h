#pragma once

#include "board/board_data.h"
#include "systems/goal_tracking_system.h"

namespace chainfall {

// Counts destroyed tiles for the tile goals. A tile freed from vines, a cage or jelly only loses
// its cover: its event is consumed without counting.
class CollectTilesGoalTrackingSystem final : public GoalTrackingSystem<TileDestroyedEvent> {
protected:
    void Track(LevelGoals& goals, const TileDestroyedEvent& evt, std::vector<GoalCount>& out) override {
        if (evt.VinesType == VinesCageType::None) goals.CountTile(evt, out);
    }
};

}  // namespace chainfall
