#include "widgets/end_game_goal_item.h"

#include <string>

#include "art/sprite_names.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "screens/ui_builder.h"
#include "widgets/goal_looks.h"

namespace chainfall {
namespace {

using Looks = GoalLooks;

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
    item.tickScoreImage = &Looks::AddMark(*item.tranScore, sprite_names::Tick, {0, -72});
    item.crossScoreImage = &Looks::AddMark(*item.tranScore, sprite_names::Cross, {0, -72});
}

}  // namespace

ObjectTemplate EndGameGoalItem::Template() {
    return {"EndGameGoalItem", BuildEndGameGoalItem};
}

void EndGameGoalItem::Initialize(const platform::Sprite* sprite, bool completed, int score) {
    const bool isScore = sprite == nullptr;
    Looks::SetShown(tranSlot, !isScore);
    Looks::SetShown(tranScore, isScore);
    if (isScore) {
        Looks::SetShown(ObjectOf(tickScoreImage), completed);
        Looks::SetShown(ObjectOf(crossScoreImage), !completed);
        if (txtScore) txtScore->Value = std::to_string(score);
        Looks::TakeSizeOf(Object(), tranScore);
        return;
    }
    if (tileImage) tileImage->sprite = sprite;
    Looks::SetShown(ObjectOf(tickImage), completed);
    Looks::SetShown(ObjectOf(crossImage), !completed);
}

}  // namespace chainfall
