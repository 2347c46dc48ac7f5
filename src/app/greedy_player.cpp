/*
 * Picks a chain on the board and acts it out as touch input, so the game handles it as it would a
 * finger. Each press, move or lift is followed by one runtime step, so every touch is seen in a
 * frame of its own.
 */
#include "app/greedy_player.h"

#include "board/board_data.h"
#include "board/level_session.h"
#include "platform/ecs/entity_manager.h"
#include "platform/input/input.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/camera.h"
#include "screens/game_screen.h"
#include "tools/bot_chains.h"

namespace chainfall {

std::vector<int> GreedyPlayer::LongestChain(const BoardCells& board, platform::EntityManager& entities) {
    return ChainFinder::Best(ChainBoard::Of(board, entities));
}

// The cell's centre through the board camera, as the finger would touch it.
void GreedyPlayer::Touch(platform::Runtime& runtime, int cell, bool press) {
    const LevelSession* session = LevelSession::Of(runtime.GetWorld());
    const BoardCells* board = session ? &session->Board : nullptr;
    GameScreen* screen = GameScreen::Current();
    platform::Camera* camera = screen && screen->boardCamera ? screen->boardCamera : platform::Camera::Main();
    // A cell outside the board, or a missing board or camera, is skipped without input and without
    // running a frame.
    if (!board || !camera || cell < 0 || cell >= int(board->TilePositions.size())) return;
    const platform::Vec2 point = camera->WorldToScreen(board->TilePositions[size_t(cell)]);
    platform::Input& input = runtime.GetInput();
    if (press)
        input.Press(point);
    else
        input.MoveTo(point);
    runtime.Step();
}

// The step after the release lets the game see the lift before the caller goes on.
void GreedyPlayer::Lift(platform::Runtime& runtime) {
    runtime.GetInput().Release();
    runtime.Step();
}

}  // namespace chainfall
