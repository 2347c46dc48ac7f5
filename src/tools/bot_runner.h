#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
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

// A play the player gave up before the level ended: enough to play it again.
struct BotStoppedPlay {
    int play = 0;  // its number among the level's plays, from 0
    uint32_t seed = 0;
    BotStop stop = BotStop::None;
    int turns = 0;  // swipes made before it stopped
};

// What the plays of one level came to. Every field but the level and the counts is a mean over
// all plays; seconds are game time, from the open board to the last popup.
struct BotLevelStats {
    int level = 0;
    std::string source;  // what `sim --level` takes to play it
    int plays = 0;
    int wins = 0;
    double passRate = 0;
    double meanMovesLeft = 0;
    double meanStars = 0;
    double meanScore = 0;
    double meanReshuffles = 0;
    double meanTurns = 0;
    double secondsPerPlay = 0;
    int stopped = 0;  // plays the player gave up before the level ended
    std::vector<BotStoppedPlay> stoppedPlays;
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
    // The setup that plays a stopped play of that level again, exactly as the run played it.
    static BotPlaySetup SetupOf(const BotRunOptions& options, const BotLevelStats& level,
                                const BotStoppedPlay& play);
};

}  // namespace chainfall
