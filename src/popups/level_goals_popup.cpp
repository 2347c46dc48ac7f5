/*
 * Shows one item per goal of a level and closes after a delay or at a tap. SetGoals replaces the
 * items and picks each picture from the scene's TileSpriteList and the colours drawn for this
 * attempt. OnShow starts the closing delay, and hiding or destroying the popup kills it.
 */
#include "popups/level_goals_popup.h"

#include <stdexcept>
#include <vector>

#include "art/sprite_names.h"
#include "board/level_data.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "pools/color_draw.h"
#include "pools/tile_sprite_list.h"
#include "popups/popup_looks.h"
#include "widgets/goals_widget.h"
#include "widgets/level_goal.h"
#include "widgets/ui_builder.h"

namespace chainfall {

using platform::Engine;

void LevelGoalsPopup::SetGoals(const LevelData& levelData) {
    ClearItems();
    platform::Preferences* prefs = Engine::Current().prefs;
    // Taken once, before the loop, and shared by all goals: taking removes the draw, so a second
    // call would not find it. Without preferences the list is empty.
    const std::vector<ColorTileType> drawn = prefs ? ColorDraw::Take(*prefs) : std::vector<ColorTileType>{};
    const TileSpriteList* sprites = TileSprites();
    if (!goalTemplate) goalTemplate = GoalItem::Template();
    platform::GameObject& parent = goalGroup ? *goalGroup : Object();
    for (const LevelGoalData& goal : levelData.Goals) {
        auto* item = goalTemplate.Instantiate(parent).GetComponent<GoalItem>();
        if (!item) throw std::logic_error("goal item template without a GoalItem");
        // Without a sprite list the goal still gets its item, with a null picture.
        item->Initialize(goal, sprites ? GoalSprite(*sprites, goal, drawn) : nullptr);
        items.push_back(item);
    }
    std::vector<platform::GameObject*> row;
    for (GoalItem* item : items) row.push_back(&item->Object());
    LayOutGoalRow(row);
}

void LevelGoalsPopup::OnShow(std::any shownData, std::function<void()> callback) {
    Popup::OnShow(std::move(shownData), std::move(callback));
    // Showing again restarts the full 2.2 s instead of closing on what is left of the old delay.
    closeSequence.Kill();
    if (platform::TweenManager* tweens = Engine::Current().tweens)
        closeSequence = tweens->Delay(CloseDelay, [this] { OnCloseDialog(); });
}

// Closed early by someone else: the pending close must not hide a later showing.
void LevelGoalsPopup::OnHide() {
    closeSequence.Kill();
    Popup::OnHide();
}

void LevelGoalsPopup::OnDestroy() {
    // The delayed call uses this popup and must not run once it is gone.
    closeSequence.Kill();
    Popup::OnDestroy();
}

const TileSpriteList* LevelGoalsPopup::TileSprites() {
    // A list that was set or found is kept. A search that finds none is not remembered, so the
    // next call searches again.
    if (tileSprites) return tileSprites;
    // The first root with a list wins; destroyed roots are passed over because they can still be
    // among the scene's roots.
    for (const auto& root : Object().GetScene().Roots())
        if (!root->IsDestroyed())
            if ((tileSprites = root->GetComponentInChildren<TileSpriteList>(true))) break;
    return tileSprites;
}

void LevelGoalsPopup::ClearItems() {
    // Destroyed before the list is emptied, as the list holds the only pointers kept to them here.
    for (GoalItem* item : items) platform::GameObject::Destroy(item->Object());
    items.clear();
}

void LevelGoalsPopup::Build(platform::GameObject& root) {
    auto& popup = root.AddComponent<LevelGoalsPopup>();
    platform::GameObject& panel = PopupLooks::BuildPanel(root, popup, {940, 620}, "Goals");
    popup.goalGroup = &panel.CreateChild("GoalGroup");
    UiBuilder::AddRect(*popup.goalGroup, {900, 300}, {0, -10});
    popup.goalGroup->GetTransform().LocalScale = {1.25f, 1.25f, 1};  // the popup has room: read at a glance
    popup.goalTemplate = GoalItem::Template();
    PopupLooks::AddLabel(panel, "Hint", "Tap to play", 40, {600, 60}, {0, -250}).color.a = 0.7f;
    // A tap anywhere closes it early: the player has read the goals.
    platform::Image& catcher =
        UiBuilder::AddFullScreenImage(root, "OnCloseDialog", platform::Color{0, 0, 0, 0});
    // The catcher is fully clear and made after the panel, so it lies above it and takes the taps.
    // The name it is given is one that GameManager's back key looks for, so back closes the popup
    // as well.
    catcher.Object().AddComponent<platform::Button>().AddListener([&popup] { popup.OnCloseDialog(); });
}

}  // namespace chainfall
