#pragma once

#include "board/board_data.h"
#include "platform/ecs/system_base.h"

namespace chainfall {

struct BoardCells;
class TilePools;

// Drops new tiles of the level's colours into the empty cells open to the top of their column,
// after each gravity pass. While it creates tiles it asks for another gravity pass, so contents
// that can now slide under fixed blockers do so; the cycle ends with a refill that creates nothing.
class FillEmptySlotsSystem final : public platform::SystemBase {
public:
    // Enables the system; new tiles come from the session's tile pools.
    void Initialize();
    // True when at least one tile was created.
    bool CreateNewTilesInEmptySlots(const FillEmptySlotsData& data);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    BoardCells* Board();
    TilePools* Tiles();
    int CountEmptyCells(const BoardCells& board, int x);
    void CreateTile(BoardCells& board, int x, int y, int count, const FillEmptySlotsData& data);
};

}  // namespace chainfall
