/*
 * Plays one level from opening to result and derives the seed that makes the play repeatable.
 * PlayLevelOnce opens a BotGame, lets PlayTurns alternate between settling the board and asking
 * the player for a chain, then runs out the ending and collects the figures. The reason for
 * stopping travels in the result, so a caller can tell a finished level from a play that was given
 * up.
 */
#include "tools/bot_play.h"

#include <memory>
#include <string>
#include <vector>

#include "board/level_session.h"
#include "tools/bot_game.h"
#include "tools/bot_players.h"

namespace chainfall {
namespace {

constexpr int MaxTurns = 500;

void AppendSwipe(std::string& script, const std::vector<int>& chain, int width) {
    // On a board 7 wide the chain 0, 1, 8 is written as "swipe 0 0 1 0 1 1": column, then row, for
    // each cell.
    script += "swipe";
    for (int cell : chain) script += " " + std::to_string(cell % width) + " " + std::to_string(cell / width);
    script += "\nsettle\n";
}

// splitmix64's finaliser: neighbouring inputs give unrelated seeds.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Swipes until the level ends or the player stops, and says why it stopped.
BotStop PlayTurns(BotGame& game, BotPlayer& player, int& turns, std::string* script) {
    for (;;) {
        // Settling comes first because the checks below and the player need a board at rest,
        // including before the first swipe.
        if (!game.Settle()) return BotStop::NoRest;
        // Must come before the Playing test: a stuck level is not playing either and would be
        // reported as ended.
        if (game.Stuck()) return BotStop::NoChain;  // no reshuffle made one either
        if (!game.Playing()) return BotStop::None;
        // Tested after settling, so a level that ends on the 500th swipe still counts as ended.
        if (turns >= MaxTurns) return BotStop::TurnLimit;
        const std::vector<int> chain = player.Choose(game);
        if (chain.empty()) return BotStop::NoChain;
        if (script && game.Session()) AppendSwipe(*script, chain, game.Session()->Board.Width);
        game.Swipe(chain);
        ++turns;
    }
}

}  // namespace

uint32_t BotPlaySeed(uint32_t runSeed, int level, int play) {
    // Level and play are mixed in one after the other. A plain XOR of the two would give level 1,
    // play 2 the same key as level 2, play 1.
    const uint64_t key = Mix(Mix(runSeed) ^ uint64_t(uint32_t(level))) ^ uint64_t(uint32_t(play));
    // Setting the lowest bit keeps the seed from being 0.
    return uint32_t(Mix(key) >> 32) | 1u;
}

const char* BotStopText(BotStop stop) {
    switch (stop) {
        case BotStop::None:
            return "the level ended";
        case BotStop::NoChain:
            return "the player found no chain";
        case BotStop::NoRest:
            return "the board did not come to rest";
        case BotStop::TurnLimit:
            return "the player made as many swipes as a play may have";
    }
    return "?";
}

BotPlayResult PlayLevelOnce(const BotPlaySetup& setup, std::string* script) {
    BotPlayResult result;
    BotGame game(setup);
    if (!game.Start()) return result;
    result.started = true;

    const std::unique_ptr<BotPlayer> player = BotPlayer::Make(setup.player, setup.seed);
    result.stop = PlayTurns(game, *player, result.turns, script);

    result.movesLeft = game.movesLeftAtEnd;
    game.RunOutTheEnding();
    // Looked up after the ending has run, so score and stars include what the award added.
    const LevelSession* session = game.Session();
    result.won = game.Won();
    result.score = session ? session->Score : 0;
    result.stars = result.won && session ? session->Stars() : 0;
    result.reshuffles = game.reshuffles;
    result.frames = game.FramesSinceOpen();
    return result;
}

}  // namespace chainfall
