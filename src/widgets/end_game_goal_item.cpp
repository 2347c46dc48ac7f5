/*
 * Builds and fills one goal result. The builder makes both faces up front, a picture slot and a
 * score group, each with its own tick and cross. Initialize then shows one face and, within it,
 * the mark that fits the outcome, so it has to run before the item is worth looking at.
 */
#include "widgets/end_game_goal_item.h"

#include <string>

#include "art/sprite_names.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "widgets/goal_looks.h"
#include "widgets/ui_builder.h"

namespace chainfall {
namespace {

using Looks = GoalLooks;

constexpr platform::Vec2 ScoreMarkPosition{0, -72};

platform::GameObject* ObjectOf(platform::Image* image) {
    return image ? &image->Object() : nullptr;
}

void BuildEndGameGoalItem(platform::GameObject& root) {
    UiBuilder::AddRect(root, {Looks::Width, Looks::Height});
    auto& item = root.AddComponent<EndGameGoalItem>();
    auto& slot = Looks::AddGroup(root, "Slot", {Looks::Width, Looks::Height});
    item.tranSlot = &slot;
    item.tileImage = &Looks::AddIcon(slot);
    item.tickImage = &Looks::AddMark(slot, sprite_names::Tick, Looks::AmountPosition);
    item.crossImage = &Looks::AddMark(slot, sprite_names::Cross, Looks::AmountPosition);
    item.tranScore = &Looks::AddScoreGroup(root, item.txtScore);
    item.tickScoreImage = &Looks::AddMark(*item.tranScore, sprite_names::Tick, ScoreMarkPosition);
    item.crossScoreImage = &Looks::AddMark(*item.tranScore, sprite_names::Cross, ScoreMarkPosition);
}

}  // namespace

platform::ObjectTemplate EndGameGoalItem::Template() {
    return {"EndGameGoalItem", BuildEndGameGoalItem};
}

void EndGameGoalItem::Initialize(const EndGameGoal& goal) {
    // Both faces are set on each call, since the template leaves both in place.
    Looks::SetShown(tranSlot, !goal.IsScore);
    Looks::SetShown(tranScore, goal.IsScore);
    if (goal.IsScore) {
        Looks::SetShown(ObjectOf(tickScoreImage), goal.Completed);
        Looks::SetShown(ObjectOf(crossScoreImage), !goal.Completed);
        if (txtScore) txtScore->Value = std::to_string(goal.Score);
        // The score group is 180 * 1.5 = 270 wide, so the item grows from 180 to 270.
        Looks::TakeSizeOf(Object(), tranScore);
        return;
    }
    if (tileImage) tileImage->sprite = goal.Sprite;
    // Exactly one of the two marks is left showing.
    Looks::SetShown(ObjectOf(tickImage), goal.Completed);
    Looks::SetShown(ObjectOf(crossImage), !goal.Completed);
}

}  // namespace chainfall
