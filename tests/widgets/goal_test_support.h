/*
 * Gives the goal widget tests a recorder for played sounds and short builders for level goals. The
 * recorder registers itself with GameTrace for as long as it lives. Each builder sets the goal's
 * kind, its amount and, where the kind has one, the field that picks the target; the other fields
 * keep the defaults of LevelGoalData.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "board/game_trace.h"
#include "board/level_data.h"

namespace chainfall::testing {

// Records the sounds really played while it lives.
class PlayedSounds final : public GameTraceListener {
public:
    PlayedSounds() { GameTrace::SetListener(this); }
    // This clears the listener instead of restoring an earlier one, so two recorders must not
    // overlap: the end of either would leave the other deaf.
    ~PlayedSounds() override { GameTrace::SetListener(nullptr); }
    // Copying is barred because a copy's destructor would clear the listener while the first
    // recorder is still in use.
    PlayedSounds(const PlayedSounds&) = delete;
    PlayedSounds& operator=(const PlayedSounds&) = delete;

    // The view is copied into a string, since its text need not outlast the call.
    void OnSound(std::string_view name) override { played.emplace_back(name); }
    int Count(const std::string& name) const { return int(std::count(played.begin(), played.end(), name)); }
    void Clear() { played.clear(); }

    std::vector<std::string> played;
};

inline LevelGoalData TilesGoal(ColorTileType color, int amount) {
    LevelGoalData g;
    g.Type = GoalType::CollectTiles;
    g.ColorTileType = color;
    g.Amount = amount;
    return g;
}

// `position` is a place in the list of colours drawn for the level, not a colour; the ledger turns
// it into one when it is initialised.
inline LevelGoalData RandomTilesGoal(RandomColorTileType position, int amount) {
    LevelGoalData g;
    g.Type = GoalType::CollectRandomTiles;
    g.RandomColorTileType = position;
    g.Amount = amount;
    return g;
}

inline LevelGoalData SlotsGoal(SlotType slot, int amount) {
    LevelGoalData g;
    g.Type = GoalType::CollectSlots;
    g.SlotType = slot;
    g.Amount = amount;
    return g;
}

inline LevelGoalData BlockersGoal(BlockerType blocker, int amount) {
    LevelGoalData g;
    g.Type = GoalType::CollectBlockers;
    g.BlockerType = blocker;
    g.Amount = amount;
    return g;
}

inline LevelGoalData CollectiblesGoal(CollectibleType collectible, int amount) {
    LevelGoalData g;
    g.Type = GoalType::CollectCollectibles;
    g.CollectibleType = collectible;
    g.Amount = amount;
    return g;
}

// A score goal has no target type; its amount is the score to reach.
inline LevelGoalData ScoreGoal(int amount) {
    LevelGoalData g;
    g.Type = GoalType::CollectScores;
    g.Amount = amount;
    return g;
}

}  // namespace chainfall::testing
