/*
 * Runs every requested play of every level and reduces the results to one set of statistics per
 * level. The plays form one flat list, level after level, and a play's index in it ties together
 * its setup, its result and its level. Plays may therefore finish in any order, in this process or
 * in workers, without changing the statistics.
 */
#include "tools/bot_runner.h"

#include <algorithm>

#include "tools/bot_workers.h"
#include "tools/sim_runner.h"

namespace chainfall {
namespace {

// The order is part of the contract with Run: play p of the level at position k has index k *
// plays + p.
std::vector<BotPlaySetup> SetupsOf(const BotRunOptions& options) {
    std::vector<BotPlaySetup> setups;
    for (const BotLevel& level : options.levels)
        for (int play = 0; play < options.plays; ++play)
            setups.push_back(
                {level, options.assetsRoot, BotPlaySeed(options.seed, level.number, play), options.player});
    return setups;
}

// setups and results point at the first play of this level and must both hold `plays` entries.
BotLevelStats Summarise(const BotLevel& level, const BotPlaySetup* setups, const BotPlayResult* results,
                        int plays) {
    BotLevelStats stats;
    stats.level = level.number;
    stats.source = level.source;
    stats.plays = plays;
    long movesLeft = 0, stars = 0, score = 0, reshuffles = 0, turns = 0, frames = 0;
    for (int i = 0; i < plays; ++i) {
        const BotPlayResult& r = results[i];
        // A play that did not open adds zeros to the sums but still counts in the divisor, so it
        // lowers the pass rate and the means.
        stats.unopened += !r.started;
        if (r.started && r.stop != BotStop::None) {
            ++stats.stopped;
            stats.stoppedPlays.push_back({i, setups[i].seed, r.stop, r.turns});
        }
        stats.wins += r.won;
        movesLeft += r.movesLeft;
        stars += r.stars;
        score += r.score;
        reshuffles += r.reshuffles;
        turns += r.turns;
        frames += r.frames;
    }
    // A double, so the divisions keep their fraction: 3 wins in 8 plays give 0.375. With no plays
    // the divisor is 1 and the means are 0.
    const double n = plays > 0 ? plays : 1;
    stats.passRate = stats.wins / n;
    stats.meanMovesLeft = movesLeft / n;
    stats.meanStars = stars / n;
    stats.meanScore = score / n;
    stats.meanReshuffles = reshuffles / n;
    stats.meanTurns = turns / n;
    stats.secondsPerPlay = frames * double(SimRunner::FrameSeconds) / n;
    return stats;
}

}  // namespace

std::vector<BotLevelStats> BotRunner::Run(const BotRunOptions& options, const OnProgress& onProgress) {
    const std::vector<BotPlaySetup> setups = SetupsOf(options);
    std::vector<BotPlayResult> results(setups.size());
    // A negative count is treated as 0, matching SetupsOf, which then makes no setups.
    const int plays = std::max(0, options.plays);
    std::vector<int> left(options.levels.size(), plays);
    BotProgress progress{0, int(options.levels.size()), 0, long(setups.size())};
    // With no plays the callback below never runs, so such levels are counted as done here.
    for (int& count : left)
        if (count == 0) ++progress.levelsDone;
    // Changes shared counters without a lock, so calls must not overlap.
    const auto done = [&](size_t index, const BotPlayResult& result) {
        results[index] = result;
        ++progress.playsDone;
        // With 20 plays a level, index 45 belongs to the level at position 2. The divisor cannot
        // be 0 here, since a call needs at least one setup.
        if (--left[index / size_t(plays)] == 0) ++progress.levelsDone;
        if (onProgress) onProgress(progress);
    };
    if (options.jobs <= 1 || setups.size() <= 1)
        for (size_t i = 0; i < setups.size(); ++i) done(i, PlayLevelOnce(setups[i]));
    else
        BotWorkers(setups, options.jobs).Run(done);

    std::vector<BotLevelStats> stats;
    for (size_t level = 0; level < options.levels.size(); ++level)
        stats.push_back(Summarise(options.levels[level], setups.data() + level * size_t(plays),
                                  results.data() + level * size_t(plays), plays));
    return stats;
}

BotPlaySetup BotRunner::SetupOf(const BotRunOptions& options, const BotLevelStats& level,
                                const BotStoppedPlay& play) {
    // Takes the stopped play's own seed and the run's player, so playing this setup repeats the
    // same play.
    return {{level.level, level.source}, options.assetsRoot, play.seed, options.player};
}

}  // namespace chainfall
