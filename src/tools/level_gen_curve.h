#pragma once

namespace chainfall {

// The pass rate a level is tuned to, as the greedy bot measures it.
struct PassBand {
    double low = 0;
    double high = 1;
    double target = 1;  // where tuning aims, inside the band

    bool Holds(double passRate) const { return passRate >= low && passRate <= high; }
};

// The designed difficulty curve: the first 20 levels are easy; after them every block of ten
// slopes down to a hard level at its end, eases right after it, and the easy-to-hard spread
// widens map by map.
PassBand TargetBand(int level);

// The last level of every block of ten from level 30 on is the block's hard one.
bool IsHardSlot(int level);

// Any pass rate below this makes a level hard; only hard slots are tuned below it.
constexpr double kHardPassRate = 0.45;
constexpr double kLowestPassRate = 0.15;

}  // namespace chainfall
