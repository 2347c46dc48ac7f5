/*
 * Turns a frame's GravityFinishedEvent entities into a single MatchEndEvent: however many there
 * are, all are destroyed and one is created.
 */
#include "systems/check_win_condition_system.h"

#include "board/board_data.h"

namespace chainfall {

void CheckWinConditionSystem::OnCreate() {
    Enabled = false;
    RequireAnyForUpdate<GravityFinishedEvent>();
}

void CheckWinConditionSystem::OnUpdate() {
    for (platform::Entity e : Entities().With<GravityFinishedEvent>()) CommandBuffer().DestroyEntity(e);
    CommandBuffer().CreateEntity(MatchEndEvent{});
}

}  // namespace chainfall
