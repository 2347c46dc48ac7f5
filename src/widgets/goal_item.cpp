// The goal lines of the popups, and the row they are laid out in.

#include <string>

#include "art/palette.h"
#include "board/level_data.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "widgets/goal_looks.h"
#include "widgets/goals_widget.h"
#include "widgets/ui_builder.h"

namespace chainfall {
namespace {

using Looks = GoalLooks;

// Makes the picture slot and the score group side by side under the root; Initialize later shows
// one of them. The action label hangs on the root rather than in the slot, so it stays visible for
// either kind of goal.
void BuildGoalItem(platform::GameObject& root) {
    UiBuilder::AddRect(root, {Looks::Width, Looks::Height});
    auto& item = root.AddComponent<GoalItem>();
    auto& slot = Looks::AddGroup(root, "Slot", {Looks::Width, Looks::Height});
    item.tranSlot = &slot;
    item.tileImage = &Looks::AddIcon(slot);
    item.amountText = &Looks::AddLabel(slot, "Amount", 52, {Looks::Width, 60}, Looks::AmountPosition);
    item.tranScore = &Looks::AddScoreGroup(root, item.txtScore);
    item.actionText = &Looks::AddLabel(root, "Action", 46, {Looks::Width, 60}, Looks::ActionPosition);
    item.actionText->color = Palette::TextDark;
}

}  // namespace

platform::ObjectTemplate GoalItem::Template() {
    return {"GoalItem", BuildGoalItem};
}

// Picks the verb by goal type, and within slots and blockers by what has to be removed. A type
// outside the listed cases gives an empty string.
std::string GoalAction(const LevelGoalData& goal) {
    switch (goal.Type) {
        case GoalType::CollectTiles:
        case GoalType::CollectRandomTiles:
            return "Collect";
        case GoalType::CollectSlots:
            // Ice breaks; jelly, vines and cages are cleared.
            return IsNormalOrIceKind(goal.SlotType) ? "Break" : "Clear";
        case GoalType::CollectBlockers:
            return goal.BlockerType == BlockerType::Jam ? "Clear" : "Break";
        case GoalType::CollectCollectibles:
            return "Bring down";
        case GoalType::CollectScores:
            return "Reach";
    }
    return {};
}

void GoalItem::Initialize(const LevelGoalData& goal, const platform::Sprite* sprite) {
    if (actionText) actionText->Value = GoalAction(goal);
    const bool isScore = goal.Type == GoalType::CollectScores;
    Looks::SetShown(tranSlot, !isScore);
    Looks::SetShown(tranScore, isScore);
    if (isScore) {
        if (txtScore) txtScore->Value = std::to_string(goal.Amount);
        // Widens the item from 180 to 270, which LayOutGoalRow reads, so items are initialized
        // before the row is laid out.
        Looks::TakeSizeOf(Object(), tranScore);
        return;
    }
    if (tileImage) tileImage->sprite = sprite;
    if (amountText) amountText->Value = std::to_string(goal.Amount);
}

// Sets the objects edge to edge, with the whole row centred on zero. Widths 180 and 270 total 450,
// so x starts at -225; the first centre is -135, x moves to -45, and the second centre is 90. An
// object without a rectangle is skipped in both passes and leaves no gap, and an empty row does
// nothing.
void LayOutGoalRow(const std::vector<platform::GameObject*>& row) {
    float total = 0;
    for (platform::GameObject* object : row)
        if (auto* rect = object->GetComponent<platform::RectTransform>()) total += rect->SizeDelta.x;
    float x = -total / 2;
    for (platform::GameObject* object : row) {
        auto* rect = object->GetComponent<platform::RectTransform>();
        if (!rect) continue;
        rect->SetAnchoredPosition({x + rect->SizeDelta.x / 2, 0});
        x += rect->SizeDelta.x;
    }
}

}  // namespace chainfall
