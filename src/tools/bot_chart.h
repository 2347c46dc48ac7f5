#pragma once

#include <string>
#include <vector>

#include "tools/bot_runner.h"

namespace chainfall {

// difficulty.svg: the pass rate of each level as a point over its level number, the target band
// drawn behind, axes with ticks and labels. `title` is the line over the chart.
std::string DifficultyChart(const std::vector<BotLevelStats>& stats, const std::string& title);

}  // namespace chainfall
