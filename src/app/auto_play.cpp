#include "app/auto_play.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/greedy_player.h"
#include "app/play_session.h"
#include "art/game_graphics.h"
#include "board/board_data.h"
#include "board/level_session.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/runtime.h"
#include "screens/game_screen.h"
#include "systems/turn_settled.h"
#include "tools/screenshot.h"
#include "tools/sim_state.h"

namespace chainfall {
namespace {

constexpr float MaxWaitSeconds = 60;     // for the board to open again after a turn
constexpr float MaxEndingSeconds = 120;  // the award of the moves left plays out before the report
constexpr int MaxTurns = 500;
constexpr int StableFrames = 3;  // quiet this long: a turn can end in several steps

bool Playing(platform::Runtime& runtime) {
    return std::string(SimLevelState(runtime)) == "playing";
}

// The board waits for a finger: nothing of the turn is left and input is open.
bool BoardQuiet(platform::Runtime& runtime) {
    platform::World& world = runtime.GetWorld();
    const LevelSession* session = LevelSession::Of(world);
    return session && IsTurnSettled(world) && !session->Turn.DialogOpen && !session->Turn.InputLocked;
}

// Runs frames until the board is quiet or the level is over; false on time out.
bool WaitForTurn(platform::Runtime& runtime) {
    const float frame = runtime.GetBackend().FrameTime();
    int quiet = 0;
    for (float t = 0; t < MaxWaitSeconds; t += frame) {
        runtime.Step();
        // Before the level's scene is up, an idle board says nothing.
        const LevelSession* session = LevelSession::Of(runtime.GetWorld());
        const bool started = GameScreen::Current() && session && !session->Board.TileEntities.empty();
        if (started && !Playing(runtime)) return true;
        quiet = started && BoardQuiet(runtime) ? quiet + 1 : 0;
        if (quiet >= StableFrames) return true;
    }
    return false;
}

struct Outcome {
    int turns = 0;
    int longest = 0;
    int movesLeft = 0;         // when the level ended: the award turns them into boosters later
    std::string stopped;       // why the player gave up before the level ended; empty when it ended
    platform::Bitmap picture;  // the longest chain, fully drawn
};

// Until the award of the moves left is over and the win or loss is on screen.
void RunOutTheEnding(platform::Runtime& runtime) {
    const float frame = runtime.GetBackend().FrameTime();
    for (float t = 0; t < MaxEndingSeconds && std::string(SimLevelState(runtime)) == "awarding"; t += frame)
        runtime.Step();
    runtime.RunSeconds(1);
}

Outcome Play(platform::Runtime& runtime) {
    Outcome outcome;
    GameGraphics& graphics = *GameGraphics::Of(runtime);
    while (outcome.turns < MaxTurns) {
        if (!WaitForTurn(runtime)) {
            outcome.stopped = "the board did not come to rest within " + std::to_string(int(MaxWaitSeconds)) +
                              " s of game time";
            return outcome;
        }
        const LevelSession* session = LevelSession::Of(runtime.GetWorld());
        if (session) outcome.movesLeft = std::max(0, session->MovesLeft);
        if (!Playing(runtime) || !session) return outcome;
        const std::vector<int> chain =
            GreedyPlayer::LongestChain(session->Board, runtime.GetWorld().Entities());
        if (chain.empty()) {
            outcome.stopped = "it found no chain of three on the board";
            return outcome;
        }
        const bool keep = int(chain.size()) > outcome.longest;
        GreedyPlayer::Swipe(runtime, chain, [&] {
            std::string ignored;
            if (keep) graphics.DrawOffscreen(runtime, outcome.picture, ignored);
        });
        outcome.longest = std::max(outcome.longest, int(chain.size()));
        ++outcome.turns;
    }
    outcome.stopped = "it made " + std::to_string(MaxTurns) + " swipes";
    return outcome;
}

void Report(platform::Runtime& runtime, const Outcome& outcome, int level, std::ostream& out) {
    if (!outcome.stopped.empty()) out << "chainfall play: the player stopped: " << outcome.stopped << "\n";
    const LevelSession* session = LevelSession::Of(runtime.GetWorld());
    const int movesLeft = outcome.movesLeft;
    const int movesGiven = session ? session->AttemptMoves() : 0;
    out << "level " << level << ": " << SimLevelState(runtime) << " after " << outcome.turns << " swipes, "
        << movesGiven - movesLeft << " of " << movesGiven << " moves used, score "
        << (session ? session->Score : 0) << ", longest chain " << outcome.longest << "\n";
}

}  // namespace

int RunAutoPlay(const PlayOptions& options, const char* argv0, std::ostream& out, std::ostream& err) {
    auto runtime =
        StartLevelRun(options, argv0, std::make_unique<platform::HeadlessBackend>(), Progress::InMemory, err);
    if (!runtime) return 2;
    const Outcome outcome = Play(*runtime);
    RunOutTheEnding(*runtime);
    Report(*runtime, outcome, options.level, out);

    // out/ is this mode's own default, not a path the player typed, so it is made here.
    const std::filesystem::path folder = "out";
    const std::filesystem::path file = folder / ("level" + std::to_string(options.level) + ".png");
    std::error_code made;
    std::filesystem::create_directory(folder, made);
    std::string error;
    if (outcome.picture.Pixels.empty() || !WritePicture(file.string(), outcome.picture, error)) {
        err << "chainfall play: no picture written" << (error.empty() ? "" : ": " + error) << "\n";
        return 1;
    }
    out << "wrote " << file.string() << " (the longest chain, just before the finger lifted)\n";
    return outcome.stopped.empty() && !Playing(*runtime) ? 0 : 1;
}

}  // namespace chainfall
