#pragma once

#include "platform/tween/tween.h"
#include "systems/powerup_resolution_system.h"

namespace chainfall::platform {
class GameObject;
}

namespace chainfall {

// The swap: press on a colour tile and drag onto one of its eight neighbours, and the two change
// places, whatever their colours, boosters or covers. The cells change at once; the visuals
// glide there in MoveTime, and the board is handed back when they have arrived. Lifting the
// finger first, or reaching a tile further away, a blocker or a hole, swaps nothing.
class SwapPowerupResolutionSystem final : public PowerupResolutionSystem {
public:
    static constexpr float MoveTime = 0.3f;
    static constexpr int RaisedOrder = 10;  // the dragged tile passes over the other

    SwapPowerupResolutionSystem() : PowerupResolutionSystem(PowerupType::Swap) {}

    bool IsDragging() const { return isDragging; }

protected:
    bool TakeRequests() override;
    void ResolvePowerup(LevelSession& session) override;
    void ResetTool() override;

private:
    platform::GameObject* PickTile(const LevelSession& session);
    bool AreNeighbours(const platform::GameObject& a, const platform::GameObject& b);
    void SwapTiles(LevelSession& session);
    bool SwapCells(LevelSession& session);

    bool isDragging = false;
    platform::GameObject* tileA = nullptr;
    platform::GameObject* tileB = nullptr;
    platform::Tween moveA, moveB;
};

}  // namespace chainfall
