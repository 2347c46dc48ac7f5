#pragma once

#include <string>

#include "board/level_data.h"

namespace chainfall {

// The record as the shipped level files are written: the scalars first, then one row of cells per
// line so the file looks like the board, then the goals. Members a cell does not use are left out.
std::string LevelJsonText(const LevelData& level);

}  // namespace chainfall
