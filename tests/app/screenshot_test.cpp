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
    for (int i = 0; i < 60 * 30; ++i) {
        runtime->Step();
        if (GameScreen::Current() && !board->TileEntities.empty() && !input->IsInputLocked() && !GameState::IsPopup) break;
    }
    runtime->RunSeconds(1);
    auto chain = GreedyPlayer::LongestChain(*board, runtime->GetWorld().Entities());
    ASSERT_GE(chain.size(), 3u);
    GreedyPlayer::Swipe(*runtime, chain, [&] {
        std::printf("selected before release: %d locked %d popup %d overUi %d\n", 0, input->IsInputLocked(), GameState::IsPopup, runtime->GetInput().OverUi());
    });
    runtime->RunSeconds(2);
    auto* moves = runtime->GetWorld().GetSystem<UpdateRemainingMovesUiSystem>();
    EXPECT_EQ(moves->NumRemainingMoves(), board->AttemptMoves() - 1);
}

}  // namespace
}  // namespace chainfall
