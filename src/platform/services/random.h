#pragma once

#include <cstdint>
#include <random>

namespace chainfall::platform {

// The run's one source of randomness. The engine is std::mt19937, whose output the standard fixes;
// the mapping to ranges is our own, so a seed gives the same numbers with every standard library.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine(seed) {}

    void Seed(std::uint32_t seed) { engine.seed(seed); }

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    float Value();

private:
    std::uint32_t Below(std::uint32_t bound);
    double UnitInterval() { return engine() / 4294967295.0; }

    std::mt19937 engine;
};

}  // namespace chainfall::platform
