/*
 * Builds the English text of a goal from its type and authored Amount, so a CollectTiles goal of
 * 12 reads "Collect 12 tiles"; the colour or kind is left out, and counting in LevelGoal does not
 * change the text.
 */
#include <string>

#include "board/level_data.h"

namespace chainfall {

std::string LevelGoalData::ToString() const {
    const std::string amount = std::to_string(Amount);
    switch (Type) {
        case GoalType::CollectTiles:
            return "Collect " + amount + " tiles";
        case GoalType::CollectRandomTiles:
            return "Collect " + amount + " random tiles";
        case GoalType::CollectSlots:
            return "Collect " + amount + " slots";
        case GoalType::CollectBlockers:
            return "Collect " + amount + " blockers";
        case GoalType::CollectCollectibles:
            return "Collect " + amount + " collectibles";
        case GoalType::CollectScores:
            return "Collect " + amount + " scores";
    }
    return "";
}

}  // namespace chainfall
