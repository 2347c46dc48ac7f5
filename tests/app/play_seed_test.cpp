/*
 * Checks both ways PlaySeed can get its seed: a requested value comes back unchanged, and without
 * one the clock reading decides.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>

#include "app/play_command.h"

namespace chainfall {
namespace {

constexpr uint64_t Launch = 1'700'000'000'000'000'000ull;  // nanoseconds since the epoch
constexpr uint64_t Second = 1'000'000'000ull;

TEST(PlaySeed, AGivenSeedIsKeptWhateverTheClock) {
    // Zero is a seed like the others here, so PlaySeed has to ask whether a seed was given, not
    // whether it is non-zero.
    for (uint32_t requested : {0u, 1u, 42u, 4'294'967'295u})
        for (uint64_t clock : {uint64_t(0), Launch, Launch + Second})
            EXPECT_EQ(PlaySeed(requested, clock), requested) << "clock " << clock;
}

TEST(PlaySeed, LaunchesWithoutASeedDealDifferentBoards) {
    // Launches a nanosecond, a second, a minute and a day apart.
    const uint64_t clocks[] = {Launch, Launch + 1, Launch + Second, Launch + 60 * Second,
                               Launch + 86'400 * Second};
    // The set drops duplicates, so its size matches the number of clocks only when all the seeds
    // differ.
    std::set<uint32_t> seeds;
    for (uint64_t clock : clocks) seeds.insert(PlaySeed(std::nullopt, clock));
    EXPECT_EQ(seeds.size(), std::size(clocks));
    EXPECT_FALSE(seeds.contains(1u)) << "the fixed seed of reproducible runs";
}

}  // namespace
}  // namespace chainfall
