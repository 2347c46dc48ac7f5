#pragma once

#include <vector>

#include "board/board_enums.h"
#include "board/level_data.h"

namespace chainfall::platform {
struct Sprite;
}

namespace chainfall {

class TileSpriteList;

// What one goal of the level still needs. The amount only goes down, and never below 0.
class LevelGoal {
public:
    explicit LevelGoal(const LevelGoalData& data) : data(data), amount(data.Amount > 0 ? data.Amount : 0) {}

    const LevelGoalData& Data() const { return data; }
    GoalType Type() const { return data.Type; }
    int Amount() const { return amount; }
    bool IsCompleted() const { return amount == 0; }

    void UpdateAmount(int diff);
    void OnComplete() { amount = 0; }

private:
    LevelGoalData data;
    int amount;
};

// The colour a random-colour goal stands for in this attempt: its position in the drawn colours
// (wrapping, as random tiles do). Null when nothing was drawn.
const ColorTileType* DrawnGoalColor(const LevelGoalData& goal, const std::vector<ColorTileType>& drawnColors);

// The picture that shows a goal: the tile, floor, blocker or collectible it counts; none for a
// score goal (or a random-colour goal with nothing drawn).
const platform::Sprite* GoalSprite(const TileSpriteList& sprites, const LevelGoalData& goal,
                                   const std::vector<ColorTileType>& drawnColors);

}  // namespace chainfall
