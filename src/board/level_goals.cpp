/*
 * Keeps the countdown of a level's goals. Initialize builds the entries and has to run before
 * anything can be counted. Destroyed or collected pieces go through CountWhere, which lowers
 * matching goals by one and appends a GoalCount, while CountScore completes a score goal in one
 * step. The win and jelly queries read the amounts left behind.
 */
#include "board/level_goals.h"

#include <algorithm>

#include "platform/services/log.h"

namespace chainfall {

void LevelGoal::UpdateAmount(int diff) {
    // IsCompleted tests for exactly 0, so the amount must not pass it: with 1 left, a diff of -3
    // gives 0, not -2.
    amount = std::max(amount + diff, 0);
}

const ColorTileType* DrawnGoalColor(const LevelGoalData& goal,
                                    const std::vector<ColorTileType>& drawnColors) {
    if (drawnColors.empty()) return nullptr;
    // The remainder keeps the index in range: value 5 with 4 drawn colours picks index 1. The
    // pointer aims into drawnColors, so it lasts only while that vector is unchanged; Initialize
    // copies the colour at once.
    return &drawnColors[size_t(goal.RandomColorTileType) % drawnColors.size()];
}

void LevelGoals::Initialize(const std::vector<LevelGoalData>& goals,
                            const std::vector<ColorTileType>& drawnColors) {
    entries.clear();
    Rescue = JellyRescue::NotOffered;
    for (const LevelGoalData& data : goals) {
        Entry entry{LevelGoal(data), std::nullopt};
        if (data.Type == GoalType::CollectRandomTiles) {
            // Without a colour the entry is still added with Color empty; CountTile then never
            // matches it, so an amount above 0 blocks the win.
            if (const ColorTileType* color = DrawnGoalColor(data, drawnColors))
                entry.Color = *color;
            else
                platform::Log::Warning("random-colour goal without drawn colours: it cannot be completed");
        }
        entries.push_back(entry);
    }
}

template <class Matches>
void LevelGoals::CountWhere(platform::Vec3 pos, std::vector<GoalCount>& out, Matches matches) {
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = entries[i];
        if (!matches(entry)) continue;
        // A goal already at 0 still matches and is reported again, with Remaining 0.
        entry.Goal.UpdateAmount(-1);
        out.push_back({int(i), pos, entry.Goal.Amount()});
    }
}

void LevelGoals::CountTile(const TileDestroyedEvent& evt, std::vector<GoalCount>& out) {
    CountWhere(evt.pos, out, [&](const Entry& e) {
        const LevelGoalData& data = e.Goal.Data();
        return (data.Type == GoalType::CollectTiles && evt.Type == data.ColorTileType) ||
               (data.Type == GoalType::CollectRandomTiles && e.Color && evt.Type == *e.Color);
    });
}

void LevelGoals::CountSlot(const SlotDestroyedEvent& evt, std::vector<GoalCount>& out) {
    CountWhere(evt.pos, out, [&](const Entry& e) {
        return e.Goal.Type() == GoalType::CollectSlots && evt.Type == e.Goal.Data().SlotType;
    });
}

void LevelGoals::CountBlocker(const BlockerDestroyedEvent& evt, std::vector<GoalCount>& out) {
    CountWhere(evt.pos, out, [&](const Entry& e) {
        return e.Goal.Type() == GoalType::CollectBlockers && evt.Type == e.Goal.Data().BlockerType;
    });
}

void LevelGoals::CountCollectible(const CollectibleCollectedEvent& evt, std::vector<GoalCount>& out) {
    CountWhere(evt.pos, out, [&](const Entry& e) {
        return e.Goal.Type() == GoalType::CollectCollectibles && evt.Type == e.Goal.Data().CollectibleType;
    });
}

// Not guarded on purpose: every score update at or past the target reports the goal again.
void LevelGoals::CountScore(int score, std::vector<GoalCount>& out) {
    for (size_t i = 0; i < entries.size(); ++i) {
        LevelGoal& goal = entries[i].Goal;
        // The score is compared with the authored target, not the remaining amount: for a target
        // of 1000, 999 changes nothing and 1000 completes the goal.
        if (goal.Type() != GoalType::CollectScores || score < goal.Data().Amount) continue;
        goal.OnComplete();
        out.push_back({int(i), {}, 0});
    }
}

bool LevelGoals::HasPlayerWon() const {
    return std::all_of(entries.begin(), entries.end(), [](const Entry& e) { return e.Goal.IsCompleted(); });
}

namespace {

bool IsJellyGoal(const LevelGoal& goal) {
    return goal.Type() == GoalType::CollectSlots && goal.Data().SlotType == SlotType::Jelly;
}

}  // namespace

bool LevelGoals::HasJellyGoal() const {
    return std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return IsJellyGoal(e.Goal); });
}

bool LevelGoals::NeedsJelly() const {
    return std::any_of(entries.begin(), entries.end(),
                       [](const Entry& e) { return IsJellyGoal(e.Goal) && e.Goal.Amount() > 0; });
}

}  // namespace chainfall
