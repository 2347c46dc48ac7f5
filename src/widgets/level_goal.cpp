#include "widgets/level_goal.h"

#include <algorithm>

#include "pools/tile_sprite_list.h"

namespace chainfall {

void LevelGoal::UpdateAmount(int diff) {
    amount = std::max(amount + diff, 0);
}

const ColorTileType* DrawnGoalColor(const LevelGoalData& goal,
                                    const std::vector<ColorTileType>& drawnColors) {
    if (drawnColors.empty()) return nullptr;
    return &drawnColors[size_t(goal.RandomColorTileType) % drawnColors.size()];
}

const platform::Sprite* GoalSprite(const TileSpriteList& sprites, const LevelGoalData& goal,
                                   const std::vector<ColorTileType>& drawnColors) {
    switch (goal.Type) {
        case GoalType::CollectTiles:
            return sprites.GetColorTileSpr(goal.ColorTileType);
        case GoalType::CollectRandomTiles: {
            const ColorTileType* color = DrawnGoalColor(goal, drawnColors);
            return color ? sprites.GetColorTileSpr(*color) : nullptr;
        }
        case GoalType::CollectSlots:
            return sprites.GetSlotSpr(goal.SlotType);
        case GoalType::CollectBlockers:
            return sprites.GetBlockerSpr(goal.BlockerType);
        case GoalType::CollectCollectibles:
            return sprites.GetCollectibleTileSpr(goal.CollectibleType);
        case GoalType::CollectScores:
            break;
    }
    return nullptr;
}

}  // namespace chainfall
