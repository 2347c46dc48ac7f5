#include <string>

#include "board/level_data.h"

namespace chainfall {

std::string LevelGoalData::ToString() const {
    const char* noun = nullptr;
    switch (Type) {
        case GoalType::CollectTiles: noun = " tiles"; break;
        case GoalType::CollectRandomTiles: noun = " random tiles"; break;
        case GoalType::CollectSlots: noun = " slots"; break;
        case GoalType::CollectBlockers: noun = " blockers"; break;
        case GoalType::CollectCollectibles: noun = " collectibles"; break;
        case GoalType::CollectScores: noun = " scores"; break;
    }
    return noun ? "Collect " + std::to_string(Amount) + noun : std::string();
}

}  // namespace chainfall
