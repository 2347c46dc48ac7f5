/*
 * Picks the sprite for a level goal by switching on its type and reading only the field that
 * belongs to that type. The result may be null, so callers must cope with a goal without a
 * picture.
 */
#include "widgets/level_goal.h"

#include "board/level_goals.h"
#include "pools/tile_sprite_list.h"

namespace chainfall {

const platform::Sprite* GoalSprite(const TileSpriteList& sprites, const LevelGoalData& goal,
                                   const std::vector<ColorTileType>& drawnColors) {
    switch (goal.Type) {
        case GoalType::CollectTiles:
            return sprites.GetColorTileSpr(goal.ColorTileType);
        case GoalType::CollectRandomTiles: {
            // The goal itself does not name the colour; it is looked up among those drawn for this
            // level, and null means none was drawn for it.
            const ColorTileType* color = DrawnGoalColor(goal, drawnColors);
            return color ? sprites.GetColorTileSpr(*color) : nullptr;
        }
        case GoalType::CollectSlots:
            return sprites.GetSlotSpr(goal.SlotType);
        case GoalType::CollectBlockers:
            return sprites.GetBlockerSpr(goal.BlockerType);
        case GoalType::CollectCollectibles:
            return sprites.GetCollectibleTileSpr(goal.CollectibleType);
        // Leaves the switch for the shared null below, where a type without a case would end up
        // too.
        case GoalType::CollectScores:
            break;
    }
    return nullptr;
}

}  // namespace chainfall
