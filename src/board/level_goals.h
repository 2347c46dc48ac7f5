#pragma once

#include <optional>
#include <vector>

#include "board/board_data.h"
#include "board/level_data.h"

namespace chainfall {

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

// Where the rescue of a jelly goal that can no longer be met stands in this attempt.
enum class JellyRescue {
    NotOffered,  // the next dead end offers a jelly
    Offered,     // the buy-jelly offer is open
    Bought,      // a jelly was given: the next dead end loses
    LoseShown,   // the lose offer is open
};

// One count towards a goal: which goal, and the board position it came from. A score goal is
// reported each time the score is at or past its target.
struct GoalCount {
    int Goal = 0;
    platform::Vec3 Position;
    int Remaining = 0;  // what the goal still needs after this count
};

// The level's goal ledger: what each goal still needs, and whether the level is won.
class LevelGoals {
public:
    struct Entry {
        LevelGoal Goal;
        std::optional<ColorTileType> Color;  // what a random-colour goal counts
    };

    // drawnColors: this attempt's colours for random tiles, in drawn order.
    void Initialize(const std::vector<LevelGoalData>& goals, const std::vector<ColorTileType>& drawnColors);

    // Each counts the event for every goal it serves and appends one GoalCount per goal to `out`.
    void CountTile(const TileDestroyedEvent& evt, std::vector<GoalCount>& out);
    void CountSlot(const SlotDestroyedEvent& evt, std::vector<GoalCount>& out);
    void CountBlocker(const BlockerDestroyedEvent& evt, std::vector<GoalCount>& out);
    void CountCollectible(const CollectibleCollectedEvent& evt, std::vector<GoalCount>& out);
    void CountScore(int score, std::vector<GoalCount>& out);

    // True when every goal is completed (and for a level without goals).
    bool HasPlayerWon() const;
    // A goal on jelly floors, and one that still needs jelly.
    bool HasJellyGoal() const;
    bool NeedsJelly() const;
    const std::vector<Entry>& Entries() const { return entries; }

    JellyRescue Rescue = JellyRescue::NotOffered;

private:
    template <class Matches>
    void CountWhere(platform::Vec3 pos, std::vector<GoalCount>& out, Matches matches);

    std::vector<Entry> entries;
};

}  // namespace chainfall
