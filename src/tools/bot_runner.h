#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "tools/bot_play.h"

namespace chainfall {

struct BotRunOptions {
    std::vector<BotLevel> levels;
    int plays = 100;  // per level
    int jobs = 1;     // worker processes; 1 plays in this process
    uint32_t seed = 1;
    BotPlayerKind player = BotPlayerKind::Greedy;
    std::filesystem::path assetsRoot;
};

// What the plays of one level came to. Every field but the level and the counts is a mean over
// all plays; seconds are game time, from the open board to the last popup.
struct BotLevelStats {
    int level = 0;
    int plays = 0;
    int wins = 0;
    double passRate = 0;
    double meanMovesLeft = 0;
    double meanStars = 0;
    double meanScore = 0;
    double meanReshuffles = 0;
    double meanTurns = 0;
    double secondsPerPlay = 0;
    int stopped = 0;   // plays the player gave up before the level ended
    int unopened = 0;  // plays whose level never opened (a bad record, or a worker that died)
};

// Where a run stands, for the progress line.
struct BotProgress {
    int levelsDone = 0;
    int levels = 0;
    long playsDone = 0;
    long plays = 0;
};

// Plays every level `plays` times, each play seeded by its level and number, on `jobs` worker
// processes handed one play at a time. The numbers depend on the seed only, not on the jobs.
class BotRunner {
public:
    using OnProgress = std::function<void(const BotProgress&)>;
    static std::vector<BotLevelStats> Run(const BotRunOptions& options, const OnProgress& onProgress = {});
};

}  // namespace chainfall
