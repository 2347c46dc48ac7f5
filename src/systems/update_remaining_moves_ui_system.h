#pragma once

#include "platform/ecs/system_base.h"

namespace chainfall {

// Counts the player's moves down in the level session. Several chains can report a move in one
// frame (a knife finishing while a chain lands), but a frame is one move at most.
class UpdateRemainingMovesUiSystem final : public platform::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace chainfall
