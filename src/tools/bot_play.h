#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace chainfall {

enum class BotPlayerKind { Greedy, Lookahead };

// A level for the bot: its number, and what `sim --level` takes to find it (the number, or a file).
struct BotLevel {
    int number = 0;
    std::string source;
};

// Where one play is started from: the same game run as `chainfall sim --level SOURCE --seed SEED`.
struct BotPlaySetup {
    BotLevel level;
    std::filesystem::path assetsRoot;
    uint32_t seed = 1;
    BotPlayerKind player = BotPlayerKind::Greedy;
    bool presentation = false;  // sounds and cosmetic effects: nobody watches a bot
};

// How one play went. Plain data: it crosses from a worker process to the runner as bytes.
struct BotPlayResult {
    bool started = false;  // false: the level did not open (a bad record); nothing else is set
    bool won = false;
    bool stopped = false;  // the player gave up before the level ended (no chain, no rest, too long)
    int movesLeft = 0;     // when the level ended, before an award spends them
    int stars = 0;         // a loss earns none
    int score = 0;
    int reshuffles = 0;
    int turns = 0;
    int frames = 0;  // of game time, from the open board to the last popup
};

// One swipe after another.
using BotChains = std::vector<std::vector<int>>;

// Plays the level once, as a player would, through the real touch path; nothing is saved.
BotPlayResult PlayLevelOnce(const BotPlaySetup& setup);

// The seed of play `play` of a level under the run's seed: each play has its own board, the same
// whichever worker plays it.
uint32_t BotPlaySeed(uint32_t runSeed, int level, int play);

}  // namespace chainfall
