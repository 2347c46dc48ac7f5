#pragma once

#include <vector>

#include "systems/powerup_resolution_system.h"

namespace chainfall {

// The colour bomb: 0.3 s after the touch on a tile, one hit on every tile of that tile's colour,
// covered ones included (they lose their cover). Boosters of that colour fire instead, as they do
// when a bomb or a chain takes them: the first at once, the others one per settle.
class ColorBombPowerupResolutionSystem final : public PowerupResolutionSystem {
public:
    static constexpr float UseDelay = 0.3f;

    ColorBombPowerupResolutionSystem() : PowerupResolutionSystem(PowerupType::ColorBomb) {}

protected:
    bool TakeRequests() override;
    void ResolvePowerup(LevelSession& session) override;

private:
    void Explode(LevelSession& session);

    std::vector<int> targets;  // grows to the board once, then is reused
};

}  // namespace chainfall
