#pragma once

#include <vector>

#include "board/board_enums.h"
#include "board/level_data.h"

namespace chainfall::platform {
struct Sprite;
}

namespace chainfall {

class TileSpriteList;

// The picture that shows a goal: the tile, floor, blocker or collectible it counts; none for a
// score goal (or a random-colour goal with nothing drawn).
const platform::Sprite* GoalSprite(const TileSpriteList& sprites, const LevelGoalData& goal,
                                   const std::vector<ColorTileType>& drawnColors);

}  // namespace chainfall
