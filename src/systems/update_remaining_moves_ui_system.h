#pragma once

#include "platform/ecs/system_base.h"

namespace chainfall::platform {
class Text;
}

namespace chainfall {

// Counts the player's moves down. Several chains can report a move in one frame (a knife
// finishing while a chain lands), but a frame is one move at most.
class UpdateRemainingMovesUiSystem final : public platform::SystemBase {
public:
    // Level creation and continuing with extra moves: the counter becomes `moves`, shown on the
    // in-level moves label when there is one.
    void Initialize(int moves);
    int NumRemainingMoves() const { return numRemainingMoves; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void ShowMoves();

    platform::Text* label = nullptr;
    int numRemainingMoves = 0;  // may go below zero; the label never does
};

}  // namespace chainfall
