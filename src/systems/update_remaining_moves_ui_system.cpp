#include "systems/update_remaining_moves_ui_system.h"

#include <algorithm>
#include <string>

#include "board/board_data.h"
#include "platform/ui/graphics.h"
#include "screens/gameplay_ui.h"

namespace chainfall {

void UpdateRemainingMovesUiSystem::OnCreate() {
    Enabled = false;
    RequireAnyForUpdate<MatchHappenedEvent>();
}

void UpdateRemainingMovesUiSystem::Initialize(int moves) {
    numRemainingMoves = moves;
    label = GameplayUI::Instance ? GameplayUI::Instance->MoveLeftText : nullptr;
    ShowMoves();
}

void UpdateRemainingMovesUiSystem::OnUpdate() {
    bool moved = false;
    for (platform::Entity e : Entities().With<MatchHappenedEvent>()) {
        CommandBuffer().DestroyEntity(e);
        moved = true;
    }
    if (!moved) return;
    --numRemainingMoves;
    ShowMoves();
}

void UpdateRemainingMovesUiSystem::ShowMoves() {
    if (label) label->Value = std::to_string(std::max(numRemainingMoves, 0));
}

}  // namespace chainfall
