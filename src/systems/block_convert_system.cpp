/*
 * Goes through the BlockSlotData entities and gives the board entity at each one's tilePosition a
 * Block blocker. Pin passes over entities that already have BlockerData, so repeated updates add
 * it once per tile, and a new tile arriving in the cell is pinned in its turn.
 */
#include "systems/block_convert_system.h"

#include "board/board_data.h"
#include "board/level_session.h"
#include "pieces/slot.h"
#include "platform/ecs/world.h"
#include "platform/scene/game_object.h"
#include "systems/level_creation_system.h"

namespace chainfall {

void BlockConvertSystem::OnCreate() {
    RequireAnyForUpdate<BlockSlotData>();
}

void BlockConvertSystem::OnUpdate() {
    BoardCells* board = Board();
    if (!board) return;
    auto& entities = Entities();
    // A copy, so the loop doesn't walk the query's own list while Pin adds components.
    slots = entities.With<BlockSlotData>();
    for (platform::Entity slot : slots) {
        const platform::GameObject* floor = entities.GetLinkedObject(slot);
        if (!floor || !floor->GetComponent<Slot>()) continue;
        Pin(entities.GetComponentData<BlockSlotData>(slot).tilePosition, *board);
    }
}

// A blocker of its own kind is left as it is: turned into a Block, a wood blocker could never be
// broken again.
void BlockConvertSystem::Pin(int cell, BoardCells& board) {
    if (cell < 0 || cell >= int(board.TileEntities.size())) return;
    auto& entities = Entities();
    const platform::Entity e = board.TileEntities[size_t(cell)];
    // An emptied cell may still name an entity that no longer exists.
    if (!entities.Exists(e) || entities.HasComponent<BlockerData>(e)) return;
    entities.AddComponentData(e, BlockerData{BlockerType::Block});
}

BoardCells* BlockConvertSystem::Board() {
    LevelSession* session = LevelSession::Of(GetWorld());
    return session ? &session->Board : nullptr;
}

}  // namespace chainfall
