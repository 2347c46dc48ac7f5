#include "platform/services/random.h"

namespace chainfall::platform {

// Rejection sampling: draws below the threshold would make the low residues more likely.
std::uint32_t Random::Below(std::uint32_t bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    std::uint32_t draw = engine();
    while (draw < threshold) draw = engine();
    return draw % bound;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = std::uint32_t(std::int64_t(maxExclusive) - std::int64_t(minInclusive));
    return int(std::int64_t(minInclusive) + Below(span));
}

// Computed in double: the exact result lies between two floats, so rounding keeps it in range.
float Random::Range(float minInclusive, float maxInclusive) {
    return float(double(minInclusive) + (double(maxInclusive) - double(minInclusive)) * UnitInterval());
}

float Random::Value() {
    return float(UnitInterval());
}

}  // namespace chainfall::platform
