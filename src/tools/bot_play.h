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

// Why a player gave up before the level ended.
enum class BotStop : uint8_t {
    None,
    NoChain,    // it saw no chain of three on a board at rest
    NoRest,     // the board did not come to rest after a swipe (or after the level opened)
    TurnLimit,  // it made as many swipes as a play may have
};

// How one play went. Plain data: it crosses from a worker process to the runner as bytes.
struct BotPlayResult {
    bool started = false;  // false: the level did not open (a bad record); nothing else is set
    bool won = false;
    BotStop stop = BotStop::None;
    int movesLeft = 0;  // when the level ended, before an award spends them
    int stars = 0;      // a loss earns none
    int score = 0;
    int reshuffles = 0;
    int turns = 0;
    int frames = 0;  // of game time, from the open board to the last popup
};

// One swipe after another.
using BotChains = std::vector<std::vector<int>>;

// Plays the level once, as a player would, through the real touch path; nothing is saved. With
// `script`, the play's swipes are written to it as the `chainfall sim` script that replays them,
// each followed by `settle`.
BotPlayResult PlayLevelOnce(const BotPlaySetup& setup, std::string* script = nullptr);

// What a stop means, for people: "the board did not come to rest ...".
const char* BotStopText(BotStop stop);

// The seed of play `play` of a level under the run's seed: each play has its own board, the same
// whichever worker plays it.
uint32_t BotPlaySeed(uint32_t runSeed, int level, int play);

}  // namespace chainfall
