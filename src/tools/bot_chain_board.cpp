// What the chain search sees of a board in play: colours, and where the goals are served.
#include "board/board_data.h"
#include "board/level_session.h"
#include "pieces/slot.h"
#include "platform/ecs/entity_manager.h"
#include "platform/scene/game_object.h"
#include "tools/bot_chains.h"

namespace chainfall {
namespace {

using platform::Entity;
using platform::EntityManager;

// A null entity, one that no longer exists and one without the component all give null, so callers
// need to test just the pointer.
template <class T>
const T* Component(EntityManager& entities, Entity e) {
    return !e.IsNull() && entities.Exists(e) ? entities.TryGetComponentData<T>(e) : nullptr;
}

// A cell qualifies by its floor, when that is of a kind other than Normal, or by the vines or cage
// on its tile. Where Slots is too short to reach the cell, the tile alone decides.
bool HasFloor(const BoardCells& board, EntityManager& entities, int cell) {
    const platform::GameObject* floor =
        board.Slots.size() > size_t(cell) ? board.Slots[size_t(cell)] : nullptr;
    // A floor object that is destroyed or inactive counts as no floor.
    const Slot* slot =
        floor && !floor->IsDestroyed() && floor->ActiveInHierarchy() ? floor->GetComponent<Slot>() : nullptr;
    const TileData* tile = Component<TileData>(entities, board.TileEntities[size_t(cell)]);
    return (slot && slot->Type != SlotType::Normal) || (tile && tile->VinesType != VinesCageType::None);
}

// A chain hits the blockers on the sides of its cells.
bool BesideBlocker(const BoardCells& board, EntityManager& entities, int cell) {
    // On a board 9 wide, cell 20 is x 2, y 2, and its sides are cells 11, 29, 19 and 21.
    const int x = cell % board.Width, y = cell / board.Width;
    const int sides[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& side : sides) {
        const int nx = x + side[0], ny = y + side[1];
        // Column and row are tested apart because an index alone would wrap: left of cell 9 on
        // that board would come out as cell 8, the far end of the row above.
        if (nx < 0 || ny < 0 || nx >= board.Width || ny >= board.Height) continue;
        const BlockerData* blocker =
            Component<BlockerData>(entities, board.TileEntities[size_t(nx + ny * board.Width)]);
        if (blocker && blocker->Type != BlockerType::Block) return true;
    }
    return false;
}

// Clearing a cell below a collectible brings it nearer the bottom.
bool BelowCollectible(const BoardCells& board, EntityManager& entities, int cell) {
    // Steps up the column one row at a time, starting above the cell itself: with a width of 9,
    // cell 29 looks at 20, 11 and 2, then stops at -7. A collectible at whatever height above
    // counts.
    for (int above = cell - board.Width; above >= 0; above -= board.Width)
        if (Component<CollectibleData>(entities, board.TileEntities[size_t(above)])) return true;
    return false;
}

bool Serves(const LevelSession& session, const LevelGoals::Entry& goal, EntityManager& entities, int cell) {
    const BoardCells& board = session.Board;
    const LevelGoalData& data = goal.Goal.Data();
    switch (data.Type) {
        case GoalType::CollectTiles:
        case GoalType::CollectRandomTiles: {
            const TileData* tile = Component<TileData>(entities, board.TileEntities[size_t(cell)]);
            // A random-tile goal carries its colour on the session's entry rather than in the
            // level data; while it has none, no cell serves it.
            const std::optional<ColorTileType> color =
                data.Type == GoalType::CollectTiles ? std::optional(data.ColorTileType) : goal.Color;
            return tile && color && tile->Type == *color;
        }
        case GoalType::CollectSlots:
            return HasFloor(board, entities, cell);
        case GoalType::CollectBlockers:
            return BesideBlocker(board, entities, cell);
        case GoalType::CollectCollectibles:
            return BelowCollectible(board, entities, cell);
        // A score goal prefers no cell over another, so it marks none.
        case GoalType::CollectScores:
            break;
    }
    return false;
}

}  // namespace

ChainBoard ChainBoard::Of(const BoardCells& board, EntityManager& entities) {
    ChainBoard out;
    out.width = board.Width;
    out.height = board.Height;
    const size_t cells = size_t(board.Width * board.Height);
    out.colors.assign(cells, -1);
    out.goalCells.assign(cells, 0);
    // Stops at the shorter of the two sizes; cells without an entity or without tile data keep -1
    // and cannot be linked.
    for (size_t i = 0; i < cells && i < board.TileEntities.size(); ++i)
        if (const TileData* tile = Component<TileData>(entities, board.TileEntities[i]))
            out.colors[i] = int(tile->Type);
    return out;
}

ChainBoard ChainBoard::Of(const LevelSession& session, EntityManager& entities) {
    ChainBoard out = Of(session.Board, entities);
    for (const LevelGoals::Entry& goal : session.Goals.Entries()) {
        // Finished goals no longer steer the search.
        if (goal.Goal.IsCompleted()) continue;
        // A colour of 0 or more also proves that the cell lies within TileEntities, which the
        // helpers index without checking. The mark is a flag, not a tally: a cell serving two
        // goals still holds 1.
        for (int cell = 0; cell < int(out.colors.size()); ++cell)
            if (out.colors[size_t(cell)] >= 0 && Serves(session, goal, entities, cell))
                out.goalCells[size_t(cell)] = 1;
    }
    return out;
}

}  // namespace chainfall
