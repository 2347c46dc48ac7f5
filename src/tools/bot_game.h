#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "board/game_trace.h"
#include "tools/bot_play.h"
#include "tools/sim_runner.h"

namespace chainfall::platform {
class EntityManager;
}  // namespace chainfall::platform

namespace chainfall {

class LevelSession;

// One level run as `sim --level` runs it, seen from the bot: swipes in, frames until the board
// rests, what happened counted on the way. While it lives it is the game's trace listener.
class BotGame final : public GameTraceListener {
public:
    explicit BotGame(const BotPlaySetup& setup);
    ~BotGame() override;
    BotGame(const BotGame&) = delete;
    BotGame& operator=(const BotGame&) = delete;

    // Opens the level and plays until board input opens; false when it did not open.
    bool Start();
    void Swipe(const std::vector<int>& chain);
    // Frames until the board is quiet or the level has ended; false when neither came in time.
    bool Settle();
    // Frames until the award of the moves left is over and the last popup is open.
    void RunOutTheEnding();

    bool Playing();
    // The game gave up on the board after its reshuffles and offers the restart.
    bool Stuck();
    bool Won();
    const LevelSession* Session();
    platform::EntityManager& Entities();
    // From now on the game draws other numbers: a copy of the board that must not know the
    // refills the real game will see.
    void Reseed(uint32_t seed);
    // Frames of game time since board input first opened.
    int FramesSinceOpen();

    // Runs after every frame that Settle and RunOutTheEnding step.
    std::function<void()> onFrame;

    int movesLeftAtEnd = 0;
    int reshuffles = 0;
    int openedAtFrame = 0;

    void OnPopup(std::string_view path) override;

private:
    SimRunner runner;
    GameTraceListener* previous = nullptr;
};

}  // namespace chainfall
