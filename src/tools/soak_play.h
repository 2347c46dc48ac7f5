#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/bot_play.h"

namespace chainfall {

enum class SoakPlayer {
    Random,        // a random walk through tiles of one colour, of random length: short ones too
    ChainSeeking,  // the best chain of a random group of linked tiles
};

struct SoakSetup {
    BotLevel level;
    std::filesystem::path assetsRoot;
    uint32_t seed = 1;
    SoakPlayer player = SoakPlayer::Random;
    int maxTurns = 40;  // swipes per play; the level may end sooner
};

// One play of a level through the same game as `chainfall sim`, with the board's invariants
// checked in every frame of every settle and at rest after every turn.
struct SoakResult {
    bool started = false;
    int turns = 0;
    long frames = 0;
    std::vector<std::string> faults;  // the first few found, each naming its swipe
    std::string script;               // the `chainfall sim` script of the play, to replay a fault
};

SoakResult SoakPlay(const SoakSetup& setup);

// Longest a swipe may keep board input locked before the turn gives it back (or the level ends).
inline constexpr float SoakInputSeconds = 30;

}  // namespace chainfall
