#pragma once

#include <vector>

#include "platform/ecs/entity.h"
#include "platform/ecs/system_base.h"

namespace chainfall {

struct BoardCells;

// Pins whatever rests on a floor that holds its tile in place (BlockSlotData): the cell's entity
// is given a Block blocker, every frame, so gravity and refill treat it as fixed from the next
// frame on. Never switched off with the other board systems.
class BlockConvertSystem final : public platform::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Pin(int cell, BoardCells& board);
    BoardCells* Board();

    std::vector<platform::Entity> slots;
};

}  // namespace chainfall
