#pragma once

#include <vector>

#include "systems/powerup_resolution_system.h"

namespace chainfall {

struct BoardCells;

// The bomb: UseItemBombDelay after the touch on a tile, one hit on the 3 x 3 block around it
// (only its cells on the board), as a chain hits: floors under destroyed tiles and the blockers
// beside the block are damaged. Boosters in the block fire instead: the first at once, the
// others one per settle.
class BombPowerupResolutionSystem final : public PowerupResolutionSystem {
public:
    BombPowerupResolutionSystem() : PowerupResolutionSystem(PowerupType::Bomb) { targets.reserve(9); }

    // The block around (x, y) in hit order: the centre, its row, the row above, the row below.
    static void BlockCells(int x, int y, const BoardCells& board, std::vector<int>& cells);

protected:
    bool TakeRequests() override;
    void ResolvePowerup(LevelSession& session) override;

private:
    void Explode(LevelSession& session);

    std::vector<int> targets;
};

}  // namespace chainfall
