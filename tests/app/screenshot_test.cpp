#include <gtest/gtest.h>

#include "app/game_graphics.h"
#include "app/greedy_player.h"
#include "app/play_session.h"
#include "board/board_data.h"
#include "board/game_state.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/runtime.h"
#include "screens/game_screen.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace chainfall {
namespace {

TEST(DebugSwipe, Swipe) {
    PlayOptions options;
    std::ostringstream out;
    auto runtime = StartLevelRun(options, nullptr, std::make_unique<platform::HeadlessBackend>(), Progress::InMemory, out);
    ASSERT_TRUE(runtime);
    auto* input = runtime->GetWorld().GetSystem<PlayerInputSystem>();
    auto* board = runtime->GetWorld().GetSystem<LevelCreationSystem>();
    auto* moves = runtime->GetWorld().GetSystem<UpdateRemainingMovesUiSystem>();
    for (int turn = 0; turn < 4; ++turn) {
        int open = 0, frames = 0;
        for (int i = 0; i < 60 * 30; ++i, ++frames) {
            runtime->Step();
            bool started = GameScreen::Current() && !board->TileEntities.empty();
            open = started && !input->IsInputLocked() && !GameState::IsPopup ? open + 1 : 0;
            if (open >= 3) break;
        }
        auto chain = GreedyPlayer::LongestChain(*board, runtime->GetWorld().Entities());
        std::printf("turn %d after %d frames: chain %zu, moves %d, frame %ld\n", turn, frames, chain.size(), moves->NumRemainingMoves(), runtime->FrameCount());
        GreedyPlayer::Swipe(*runtime, chain, [&] {
            std::printf("  before release: locked %d overUi %d held %d\n", input->IsInputLocked(), runtime->GetInput().OverUi(), runtime->GetInput().TouchHeld());
        });
    }
}

}  // namespace
}  // namespace chainfall
