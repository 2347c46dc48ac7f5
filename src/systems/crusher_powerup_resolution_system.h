#pragma once

#include "systems/powerup_resolution_system.h"

namespace chainfall::platform {
class GameObject;
}

namespace chainfall {

// The crusher: one hit on what the touch lands on, looked for on the tile layer, then the floor,
// then the blockers. A plain tile is destroyed (a covered one loses its cover), a booster fires
// with its whole pattern, a floor or a blocker loses one layer, all UseItemCrushDelay after the
// touch.
class CrusherPowerupResolutionSystem final : public PowerupResolutionSystem {
public:
    CrusherPowerupResolutionSystem() : PowerupResolutionSystem(PowerupType::Crusher) {}

protected:
    bool TakeRequests() override;
    void ResolvePowerup(LevelSession& session) override;

private:
    void CrushTile(LevelSession& session, platform::GameObject& hit);
    void CrushSlot(LevelSession& session, platform::GameObject& hit);
    void CrushBlocker(LevelSession& session, platform::GameObject& hit);
};

}  // namespace chainfall
