/*
 * Wraps a simulated run of one level so that a player can drive it turn by turn. Start opens the
 * level and must succeed before the other calls; after that Swipe and Settle alternate, and
 * RunOutTheEnding follows once the level is over. The level state and the session are read afresh
 * from the runtime on each query. Settle and RunOutTheEnding step frames one at a time and keep
 * the counters a result is built from.
 */
#include "tools/bot_game.h"

#include <algorithm>
#include <sstream>

#include "board/level_session.h"
#include "platform/assets/parsed_files.h"
#include "platform/runtime/runtime.h"
#include "popups/no_more_move_popup.h"
#include "tools/sim_state.h"

namespace chainfall {
namespace {

// Both limits are in game time, added up per frame, so a slow machine does not reach them sooner.
constexpr float MaxSettleSeconds = 120;
constexpr float MaxEndingSeconds = 120;

SimOptions OptionsFor(const BotPlaySetup& setup) {
    SimOptions options;
    options.level = setup.level.source;
    options.seed = setup.seed;
    options.assetsRoot = setup.assetsRoot;
    // Each play is a fresh launch; the content every play reads is parsed once per process.
    static const auto parsedFiles = std::make_shared<platform::ParsedFiles>("Levels");
    // The static pointer is shared by all setups in the process, so later plays reuse what is
    // already parsed.
    options.parsedFiles = parsedFiles;
    options.presentation = setup.presentation;
    return options;
}

}  // namespace

BotGame::BotGame(const BotPlaySetup& setup) : runner(OptionsFor(setup)) {}

BotGame::~BotGame() {
    // Hands the listener back only while this object still holds it, so one installed later is not
    // overwritten. After a failed Start it was never installed.
    if (GameTrace::Listener() == this) GameTrace::SetListener(previous);
}

bool BotGame::Start() {
    std::ostringstream ignored;
    if (!runner.Start(ignored)) return false;
    // The sim's recorder keeps every sound and popup for dumps the bot never asks for.
    previous = GameTrace::Listener();
    // Done after runner.Start, so that the listener in place by then is the one saved and later
    // restored.
    GameTrace::SetListener(this);
    openedAtFrame = int(runner.Runtime().FrameCount());
    if (const LevelSession* session = Session()) movesLeftAtEnd = std::max(0, session->MovesLeft);
    return true;
}

void BotGame::OnPopup(std::string_view path) {
    if (path == NoMoreMovePopup::Path) ++reshuffles;
}

void BotGame::Swipe(const std::vector<int>& chain) {
    const LevelSession* session = Session();
    if (!session || chain.empty()) return;
    SimCommand swipe;
    swipe.kind = SimCommand::Kind::Swipe;
    // Cells are numbered row by row and the command wants column and row: on a board 7 wide, cell
    // 16 becomes (2, 2).
    for (int cell : chain) swipe.cells.emplace_back(cell % session->Board.Width, cell / session->Board.Width);
    std::ostringstream ignored;
    int status = SimOk;
    runner.Execute(swipe, ignored, ignored, status);
}

bool BotGame::Settle() {
    platform::Runtime& runtime = runner.Runtime();
    for (float t = 0; t <= MaxSettleSeconds; t += SimRunner::FrameSeconds) {
        // Noted before each step and only while the outcome is open, so the value freezes at the
        // last count seen before the level ended.
        if (const LevelSession* session = Session(); session && session->Outcome == LevelOutcome::Playing)
            movesLeftAtEnd = std::max(0, session->MovesLeft);
        // Tested before stepping, so a board already at rest costs no frame. True also covers a
        // level that has ended; callers tell the cases apart with Stuck and Playing.
        if (!Playing() || runner.IsQuiet()) return true;
        runtime.Step();
        if (onFrame) onFrame();
    }
    return false;
}

void BotGame::RunOutTheEnding() {
    platform::Runtime& runtime = runner.Runtime();
    // Any state other than awarding ends the loop at once, so a play that stopped early runs no
    // extra frames here.
    for (float t = 0; t < MaxEndingSeconds && std::string_view(SimLevelState(runtime)) == "awarding";
         t += SimRunner::FrameSeconds) {
        runtime.Step();
        if (onFrame) onFrame();
    }
}

bool BotGame::Playing() {
    return std::string_view(SimLevelState(runner.Runtime())) == "playing";
}

bool BotGame::Stuck() {
    return std::string_view(SimLevelState(runner.Runtime())) == "stuck";
}

bool BotGame::Won() {
    const LevelSession* session = Session();
    return session && session->IsWon();
}

const LevelSession* BotGame::Session() {
    return LevelSession::Of(runner.Runtime().GetWorld());
}

platform::EntityManager& BotGame::Entities() {
    return runner.Runtime().GetWorld().Entities();
}

int BotGame::FramesSinceOpen() {
    return int(runner.Runtime().FrameCount()) - openedAtFrame;
}

void BotGame::Reseed(uint32_t seed) {
    runner.Runtime().Rng().Seed(seed);
}

}  // namespace chainfall
