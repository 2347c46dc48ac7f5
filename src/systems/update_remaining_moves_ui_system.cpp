/*
 * Turns however many move events a pass finds into a single deduction from the session's remaining
 * moves.
 */
#include "systems/update_remaining_moves_ui_system.h"

#include "board/board_data.h"
#include "board/level_session.h"
#include "platform/ecs/world.h"

namespace chainfall {

void UpdateRemainingMovesUiSystem::OnCreate() {
    Enabled = false;
    RequireAnyForUpdate<MatchHappenedEvent>();
}

void UpdateRemainingMovesUiSystem::OnUpdate() {
    bool moved = false;
    for (platform::Entity e : Entities().With<MatchHappenedEvent>()) {
        // Recorded in the command buffer, so the entities being walked are not destroyed inside
        // the loop.
        CommandBuffer().DestroyEntity(e);
        moved = true;
    }
    LevelSession* session = LevelSession::Of(GetWorld());
    if (moved && session) session->SetMovesLeft(session->MovesLeft - 1);
}

}  // namespace chainfall
