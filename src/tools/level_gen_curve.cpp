#include "tools/level_gen_curve.h"

#include <algorithm>

namespace chainfall {
namespace {

constexpr int kEasyLevels = 20;
constexpr int kBlock = 10;
constexpr int kMap = 100;
// Block positions 1 to 9: a slope with two breathers, so a block is not a straight ramp.
constexpr double kEase[kBlock - 1] = {0.92, 0.86, 0.80, 0.82, 0.75, 0.71, 0.77, 0.66, 0.72};

}  // namespace

bool IsHardSlot(int level) {
    return level > kEasyLevels && level % kBlock == 0;
}

PassBand TargetBand(int level) {
    if (level <= kEasyLevels) return {0.90, 1.0, 0.96};
    const int map = std::min((level - 1) / kMap, 5);
    if (IsHardSlot(level)) {
        const double target = 0.40 - 0.04 * map;
        return {std::max(kLowestPassRate + 0.01, target - 0.08),
                std::min(kHardPassRate - 0.01, target + 0.06), target};
    }
    const double target = kEase[(level - 1) % kBlock] - 0.02 * map;
    const double half = 0.07 + 0.01 * map;
    return {std::max(kHardPassRate + 0.01, target - half), std::min(1.0, target + half), target};
}

}  // namespace chainfall
