#include "tools/bot_play.h"

#include <memory>

#include "board/level_session.h"
#include "tools/bot_game.h"
#include "tools/bot_players.h"

namespace chainfall {
namespace {

constexpr int MaxTurns = 500;

// splitmix64's finaliser: neighbouring inputs give unrelated seeds.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

uint32_t BotPlaySeed(uint32_t runSeed, int level, int play) {
    const uint64_t key = Mix(Mix(runSeed) ^ uint64_t(uint32_t(level))) ^ uint64_t(uint32_t(play));
    return uint32_t(Mix(key) >> 32) | 1u;
}

BotPlayResult PlayLevelOnce(const BotPlaySetup& setup) {
    BotPlayResult result;
    BotGame game(setup);
    if (!game.Start()) return result;
    result.started = true;

    const std::unique_ptr<BotPlayer> player = BotPlayer::Make(setup.player, setup.seed);
    while (game.Settle() && game.Playing()) {
        if (result.turns >= MaxTurns) break;
        const std::vector<int> chain = player->Choose(game);
        if (chain.empty()) break;
        game.Swipe(chain);
        ++result.turns;
    }
    result.stopped = game.Playing();

    result.movesLeft = game.movesLeftAtEnd;
    game.RunOutTheEnding();
    const LevelSession* session = game.Session();
    result.won = game.Won();
    result.score = session ? session->Score : 0;
    result.stars = result.won && session ? session->Stars() : 0;
    result.reshuffles = game.reshuffles;
    result.frames = game.FramesSinceOpen();
    return result;
}

}  // namespace chainfall
