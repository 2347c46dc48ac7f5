/*
 * Reads whether the board has come to rest, and changes nothing. Request and tag components are
 * tested first, then the two systems that keep progress of their own, then the session's turn
 * flags; the first sign of activity answers false.
 */
#include "systems/turn_settled.h"

#include "board/board_data.h"
#include "board/level_session.h"
#include "platform/ecs/world.h"
#include "systems/animate_gravity_system.h"
#include "systems/swap_all_tile_system.h"

namespace chainfall {

bool IsTurnSettled(platform::World& world) {
    const platform::EntityManager& m = world.Entities();
    if (m.Any<ApplyGravityData>() || m.Any<FillEmptySlotsData>() || m.Any<GravityTag>() ||
        m.Any<CheckGravityTag>() || m.Any<LandedTag>() || m.Any<PendingBoosterData>() ||
        m.Any<ResolveBoostersData>() || m.Any<SwapTileEvent>())
        return false;
    if (auto* animate = world.GetSystem<AnimateGravitySystem>(); animate && animate->IsSettling())
        return false;
    if (auto* reshuffle = world.GetSystem<SwapAllTileSystem>(); reshuffle && reshuffle->IsLanding())
        return false;
    const LevelSession* session = LevelSession::Of(world);
    // With no session there are no turn flags to read, so the tests above decide alone.
    if (!session) return true;
    const TurnState& turn = session->Turn;
    return !turn.IsKnifeCutting && !turn.IsBoosting && !turn.IsSwapping && !turn.IsBoosterExploding &&
           !turn.IsBoosterChainResolving && turn.PendingBoosterTiles.empty() && !session->HasDialogRequests();
}

}  // namespace chainfall
