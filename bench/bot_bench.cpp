// Whole-level plays by the bot's greedy player on the shipped levels, one after another on one
// core: the rate `chainfall bot` reaches per worker. Each play is the real game from the level
// start to the last popup, as `chainfall sim` plays it, with the looks skipped.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/services/log.h"
#include "tools/bot_play.h"

namespace {

using namespace chainfall;

int ShippedLevels() {
    int count = 0;
    while (std::filesystem::exists(std::filesystem::path(CHAINFALL_SOURCE_ASSETS) / "Levels" /
                                   (std::to_string(count + 1) + ".json")))
        ++count;
    return count;
}

// A fixed round of plays, level after level from the first, each with a seed of its own (600:
// every shipped level once). Every run and every build plays the same, so figures compare.
void BM_GreedyWholeLevelPlays(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    const int levels = ShippedLevels();
    if (levels == 0) return state.SkipWithError("no shipped levels");
    long plays = 0, wins = 0, turns = 0;
    for (auto _ : state) {
        const int level = 1 + int(plays % levels);
        BotPlaySetup setup{{level, std::to_string(level)},
                           CHAINFALL_SOURCE_ASSETS,
                           BotPlaySeed(1, level, int(plays / levels))};
        const BotPlayResult result = PlayLevelOnce(setup);
        if (!result.started) return state.SkipWithError("a shipped level did not open");
        wins += result.won;
        turns += result.turns;
        ++plays;
    }
    state.SetItemsProcessed(plays);
    state.counters["levels"] = levels;
    state.counters["pass_rate"] = double(wins) / double(plays);
    state.counters["turns_per_play"] = double(turns) / double(plays);
}
BENCHMARK(BM_GreedyWholeLevelPlays)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
