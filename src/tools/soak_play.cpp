/*
 * Plays one level with a seeded automatic player and collects what goes wrong. Each turn lets the
 * board settle, checks it at rest, picks a chain, writes it to the script and swipes it; a frame
 * callback runs the per-frame checks as the game advances. Both paths report through Note, which
 * caps the fault list, and a full list ends the loop. The seed feeds both the game and the
 * player's choices, so the same setup makes the same choices on the same boards.
 */
#include "tools/soak_play.h"

#include <algorithm>
#include <random>

#include "board/gameplay_constants.h"
#include "board/level_session.h"
#include "tools/bot_chains.h"
#include "tools/bot_game.h"
#include "tools/sim_runner.h"
#include "tools/soak_checks.h"

namespace chainfall {
namespace {

// Repeated faults are not merged, so one that lasts five frames fills the list by itself and ends
// the play at the loop's next test.
constexpr size_t MaxFaults = 5;
constexpr int LongestRandomWalk = 8;

// A walk from a random linkable tile through random unvisited neighbours of its colour; it ends
// at a random length or where it can go no further, so it is often shorter than a chain.
std::vector<int> RandomWalk(const ChainBoard& board, std::mt19937& rng) {
    std::vector<int> linkable;
    // A negative colour marks a cell that cannot be linked.
    for (int idx = 0; idx < int(board.colors.size()); ++idx)
        if (board.colors[size_t(idx)] >= 0) linkable.push_back(idx);
    // Must come before the draw below: the distribution includes both ends, and size() - 1 would
    // wrap around on an empty list.
    if (linkable.empty()) return {};
    std::vector<int> walk{linkable[std::uniform_int_distribution<size_t>(0, linkable.size() - 1)(rng)]};
    const int length = std::uniform_int_distribution<int>(1, LongestRandomWalk)(rng);
    const int colour = board.colors[size_t(walk.front())];
    while (int(walk.size()) < length) {
        const int at = walk.back();
        std::vector<int> next;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = at % board.width + dx, y = at / board.width + dy;
                const int idx = x + y * board.width;
                // The bounds are tested before the colour is read, because a step off the side
                // still gives a valid index: on a board 7 wide, x = -1 and y = 2 make 13, which is
                // cell (6,1). Diagonal neighbours count; the cell itself does not.
                if ((dx || dy) && x >= 0 && y >= 0 && x < board.width && y < board.height &&
                    board.colors[size_t(idx)] == colour &&
                    std::find(walk.begin(), walk.end(), idx) == walk.end())
                    next.push_back(idx);
            }
        if (next.empty()) break;
        walk.push_back(next[std::uniform_int_distribution<size_t>(0, next.size() - 1)(rng)]);
    }
    return walk;
}

// An empty result means there is nothing to swipe, which ends the play. The chain-seeking player
// draws evenly among the groups, whatever their size, so it does not always take the longest
// chain.
std::vector<int> Choose(SoakPlayer player, BotGame& game, std::mt19937& rng) {
    const LevelSession* session = game.Session();
    if (!session) return {};
    const ChainBoard board = ChainBoard::Of(*session, game.Entities());
    if (player == SoakPlayer::Random) return RandomWalk(board, rng);
    const std::vector<std::vector<int>> groups = ChainFinder::PerGroup(board);
    if (groups.empty()) return {};
    return groups[std::uniform_int_distribution<size_t>(0, groups.size() - 1)(rng)];
}

// On a board 7 wide the chain 17, 18 becomes "swipe 3 2 4 2" and then "settle" on its own line.
void AppendSwipe(std::string& script, const std::vector<int>& chain, int width) {
    script += "swipe";
    for (int cell : chain) script += " " + std::to_string(cell % width) + " " + std::to_string(cell / width);
    script += "\nsettle\n";
}

// Holds references to the setup and the result, so both must outlive the run; SoakPlay keeps them
// alive for the whole call.
class SoakRun {
public:
    SoakRun(const SoakSetup& setup, SoakResult& result)
        : setup(setup), result(result), game({setup.level, setup.assetsRoot, setup.seed}), rng(setup.seed) {}

    void Play() {
        if (!game.Start()) return;
        result.started = true;
        // Set only once the game has started, so frames before this point are neither counted nor
        // checked.
        game.onFrame = [this] { OnFrame(); };
        while (result.turns < setup.maxTurns && result.faults.size() < MaxFaults && Turn()) {
        }
        game.RunOutTheEnding();
    }

private:
    // One swipe and its settle; false when the play is over.
    bool Turn() {
        // Settling comes first, so the opening board is checked before any swipe, and each later
        // call finishes the previous swipe.
        if (!game.Settle()) {
            Note({"the turn never ended"});
            return false;
        }
        const LevelSession* session = game.Session();
        // The level may have ended while settling; the cost and at-rest checks are then skipped.
        if (!game.Playing() || !session) return false;
        // Uses the values saved by the previous swipe, so it must run before they are overwritten
        // below, and not before the first swipe.
        if (result.turns > 0) CheckMoveCost(*session);
        Note(checks.AtRest(*session, game.Entities()));
        const std::vector<int> chain = Choose(setup.player, game, rng);
        if (chain.empty()) return false;
        AppendSwipe(result.script, chain, session->Board.Width);
        movesBefore = session->MovesLeft;
        chainLength = int(chain.size());
        game.Swipe(chain);
        // Counted after the swipe, so faults found while it settles in the next call carry its
        // number. Those on the opening board read "after swipe 0".
        ++result.turns;
        return true;
    }

    // A chain costs one move, a swipe too short to be one costs none.
    void CheckMoveCost(const LevelSession& session) {
        const int cost = chainLength >= GameplayConstants::NumTilesNeededForMatch ? 1 : 0;
        // With 20 moves before the swipe, 19 must remain after a chain and 20 after a swipe that
        // was too short.
        if (session.MovesLeft != movesBefore - cost)
            Note({"a swipe of " + std::to_string(chainLength) + " tiles took " +
                  std::to_string(movesBefore - session.MovesLeft) + " moves"});
    }

    void OnFrame() {
        ++result.frames;
        const LevelSession* session = game.Session();
        if (!session) return;
        Note(checks.Frame(*session, game.Entities()));
        const bool waiting = session->Turn.InputLocked && game.Playing();
        // One frame without the lock starts the count again, so only an unbroken wait adds up.
        lockedFrames = waiting ? lockedFrames + 1 : 0;
        // Tested for equality, so one long lock is reported once and not again on each later
        // frame.
        if (lockedFrames == int(SoakInputSeconds / SimRunner::FrameSeconds))
            Note({"board input stayed locked for " + std::to_string(int(SoakInputSeconds)) + " s"});
    }

    void Note(const std::vector<std::string>& found) {
        for (const std::string& fault : found)
            if (result.faults.size() < MaxFaults)
                result.faults.push_back("after swipe " + std::to_string(result.turns) + ": " + fault);
    }

    const SoakSetup& setup;
    SoakResult& result;
    BotGame game;
    std::mt19937 rng;
    SoakChecks checks;
    int movesBefore = 0;
    int chainLength = 0;
    int lockedFrames = 0;
};

}  // namespace

SoakResult SoakPlay(const SoakSetup& setup) {
    SoakResult result;
    SoakRun(setup, result).Play();
    return result;
}

}  // namespace chainfall
