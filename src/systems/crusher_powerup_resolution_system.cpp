/*
 * Turns one touch into one delayed hit. ResolvePowerup tries the tile, slot and blocker layers in
 * that order and gives the first object found to the matching Crush method. Each of these checks
 * the object, begins the use, shows the effect and leaves the hit to a callback that ends with
 * OnResolvedPowerup.
 */
#include "systems/crusher_powerup_resolution_system.h"

#include <algorithm>
#include <vector>

#include "board/board_data.h"
#include "board/gameplay_constants.h"
#include "board/level_session.h"
#include "pieces/blocker.h"
#include "pieces/slot.h"
#include "pieces/tile.h"
#include "platform/scene/game_object.h"
#include "pools/particle_pools.h"
#include "systems/tile_utils.h"

namespace chainfall {

using platform::GameObject;

bool CrusherPowerupResolutionSystem::TakeRequests() {
    return TakeRequestsOf<ResolveCrusherPowerupEvent>();
}

// Only the first layer hit is looked at: a tile layer hit that is no tile crushes nothing.
void CrusherPowerupResolutionSystem::ResolvePowerup(LevelSession& session) {
    if (!TouchDownOnBoard(session)) return;
    if (GameObject* tile = Pick(session, tileLayer)) {
        CrushTile(session, *tile);
    } else if (GameObject* slot = Pick(session, slotLayer)) {
        CrushSlot(session, *slot);
    } else if (GameObject* blocker = Pick(session, blockerLayer)) {
        CrushBlocker(session, *blocker);
    }
}

void CrusherPowerupResolutionSystem::CrushTile(LevelSession& session, GameObject& hit) {
    const int idx = CellOf(hit, session.Board);
    // Checked before BeginUse, so a rejected object starts no use.
    if (!hit.GetComponent<Tile>() || idx < 0) return;
    Play("CrushUse");
    BeginUse(session);
    ShowEffect(session, &ParticlePools::Crusher, hit.GetTransform().Position());
    // The callback keeps the cell index, not the object, so it acts on what the cell holds when
    // the delay ends.
    After(session, GameplayConstants::UseItemCrushDelay, [this, &session, idx] {
        std::vector<int> cell{idx};
        BoardCells& board = session.Board;
        // A booster that was handed on fires through the ResolveBoostersData request, so its tile
        // is not destroyed here.
        if (HandOnBoosters(session, cell))
            Entities().CreateEntity(ResolveBoostersData{});
        else
            TileUtils::DestroyTile(idx, board.TileEntities, board.TileGos, board.Slots,
                                   session.Scene.Particles, true);
        OnResolvedPowerup(session);
    });
}

void CrusherPowerupResolutionSystem::CrushSlot(LevelSession& session, GameObject& hit) {
    if (!hit.GetComponent<Slot>()) return;
    BeginUse(session);
    ShowEffect(session, &ParticlePools::Crusher, hit.GetTransform().Position());
    GameObject* slot = &hit;
    After(session, GameplayConstants::UseItemCrushDelay, [this, &session, slot] {
        BoardCells& board = session.Board;
        // The slot is remembered by pointer and its index looked up only now. If it has left the
        // table during the delay nothing is destroyed, yet the use is still resolved.
        const auto found = std::find(board.Slots.begin(), board.Slots.end(), slot);
        if (found != board.Slots.end())
            TileUtils::DestroySlot(int(found - board.Slots.begin()), slot, board.Slots,
                                   session.Scene.Particles);
        OnResolvedPowerup(session);
    });
}

void CrusherPowerupResolutionSystem::CrushBlocker(LevelSession& session, GameObject& hit) {
    const int idx = CellOf(hit, session.Board);
    // The index is checked here because it is all the callback keeps to find the blocker by.
    if (!hit.GetComponent<Blocker>() || idx < 0) return;
    BeginUse(session);
    ShowEffect(session, &ParticlePools::Crusher, hit.GetTransform().Position());
    After(session, GameplayConstants::UseItemCrushDelay, [this, &session, idx] {
        BoardCells& board = session.Board;
        TileUtils::DestroyBlocker(idx, board.TileEntities, board.TileGos, session.Scene.Particles);
        OnResolvedPowerup(session);
    });
}

}  // namespace chainfall
