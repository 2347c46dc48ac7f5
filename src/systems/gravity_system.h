#pragma once

#include <utility>
#include <vector>

#include "board/board_data.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/entity_query.h"
#include "platform/ecs/system_base.h"

namespace chainfall::platform {
class GameObject;
}

namespace chainfall {

struct BoardCells;

// One pass of gravity over the cell table, rewritten in place. Contents fall straight down through
// empty cells and holes; under a fixed blocker an empty cell is filled diagonally from the
// neighbouring columns. Moved entities get their new TilePosition and WorldPosition at once; their
// GravityTag goes through Ecb, which is played back at the end of the simulation pass. The cell
// visuals move with their entities, so the two tables never disagree between frames.
struct ApplyGravityJob {
    platform::EntityCommandBuffer& Ecb;
    std::vector<platform::Entity>& Tiles;
    std::vector<platform::GameObject*>& Gos;
    platform::EntityManager& Entities;  // TilePosition, WorldPosition, HoleSlotData, BlockerData
    int Width = 0;
    int Height = 0;
    float SpriteWidth = 1;
    float SpriteHeight = 1;

    void Execute() { ResortTiles(); }
    // Sweeps the board until a sweep moves nothing.
    void ResortTiles();
    // The cell whose content will fill the empty cell (posX, posY), or -1, with the search length
    // that decides between the left and the right side (the right one wins a tie).
    std::pair<int, int> FindTileForEmptySlot(int posX, int posY, int currentLength);
    // Whether a pass would move anything (false for a table not of the board's size); reads only.
    bool HasFall();

private:
    bool SweepOnce();
    void MoveContent(int src, int x, int y);
    std::pair<int, int> SearchAbove(int posX, int posY, int currentLength);
    bool IsEmpty(int idx) const;
    bool IsHole(int idx) const;
    bool IsMovable(int idx) const;
};

// Settles the board after cells were emptied: one gravity pass per frame in which a gravity
// request exists, then hands over to the refill. Several requests in one frame make one pass with
// the first one's values.
class GravitySystem final : public platform::SystemBase {
public:
    void ApplyGravity(int matchSize, int matchIndex, MoveDirection matchDir);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    BoardCells* Board();
    void RequestBooster(int matchSize, int matchIndex, MoveDirection matchDir);

    platform::EntityQuery query =
        platform::EntityQuery::AllOf<ApplyGravityData>().Without<FillEmptySlotsData>();
    std::vector<platform::Entity> requests;
};

}  // namespace chainfall
