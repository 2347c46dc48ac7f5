/*
 * Starts disabled; once enabled, it queues every entity that holds a MatchEndEvent for destruction
 * through the command buffer.
 */
#include "systems/match_end_system.h"

#include "board/board_data.h"

namespace chainfall {

void MatchEndSystem::OnCreate() {
    Enabled = false;
    RequireAnyForUpdate<MatchEndEvent>();
}

void MatchEndSystem::OnUpdate() {
    for (platform::Entity e : Entities().With<MatchEndEvent>()) CommandBuffer().DestroyEntity(e);
}

}  // namespace chainfall
