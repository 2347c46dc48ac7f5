/*
 * Destroys the tiles that share the touched tile's colour. ResolvePowerup picks the tile, gathers
 * the matching cells into targets and starts the delay, after which Explode passes that list to
 * DestroyCells.
 */
#include "systems/color_bomb_powerup_resolution_system.h"

#include "board/board_data.h"
#include "board/grid.h"
#include "board/level_session.h"
#include "pieces/tile.h"
#include "platform/scene/game_object.h"

namespace chainfall {

bool ColorBombPowerupResolutionSystem::TakeRequests() {
    return TakeRequestsOf<ResolveColorBombPowerupEvent>();
}

void ColorBombPowerupResolutionSystem::ResolvePowerup(LevelSession& session) {
    if (!TouchDownOnBoard(session)) return;
    platform::GameObject* hit = Pick(session, tileLayer);
    // A touch that finds no tile returns before BeginUse, so it starts no use.
    if (!hit || !hit->GetComponent<Tile>()) return;
    auto& entities = Entities();
    const TileData* touched = entities.TryGetComponentData<TileData>(EntityOf(*hit));
    if (!touched) return;
    const ColorTileType color = touched->Type;
    Play("BombColorUse");
    BeginUse(session);
    const BoardCells& board = session.Board;
    targets.reserve(board.TileEntities.size());
    // The cells are chosen at the touch: Explode reads this list UseDelay seconds later and does
    // not compare colours again, so the list has to outlive this call.
    targets.clear();
    for (platform::Entity e : board.TileEntities) {
        const TileData* data = entities.TryGetComponentData<TileData>(e);
        const TilePosition* cell = entities.TryGetComponentData<TilePosition>(e);
        if (data && cell && data->Type == color) targets.push_back(CellIndex(cell->X, cell->Y, board.Width));
    }
    After(session, UseDelay, [this, &session] { Explode(session); });
}

void ColorBombPowerupResolutionSystem::Explode(LevelSession& session) {
    DestroyCells(session, targets);
}

}  // namespace chainfall
