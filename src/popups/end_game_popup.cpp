/*
 * Fills in the score and one result item per goal, and controls how the player leaves the level.
 * Closing passes CanLeave, then an interstitial, then _LoadLevelScene, which hands the exit to the
 * current LevelEndActions screen; replay asks the same screen for a restart. OnShow clears the
 * items, so SetGoals has to be called after the popup is shown.
 */
#include "popups/end_game_popup.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "art/sprite_names.h"
#include "board/level_goals.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "popups/level_end_actions.h"
#include "popups/popup_looks.h"
#include "widgets/end_game_goal_item.h"
#include "widgets/goals_widget.h"
#include "widgets/ui_builder.h"

namespace chainfall {

namespace {

EndGameGoal ResultOf(const LevelGoals::Entry& entry, const GoalWidget* widget) {
    EndGameGoal result;
    result.IsScore = entry.Goal.Type() == GoalType::CollectScores;
    // Either source is enough: the goal's own state or a tick already shown on its widget.
    result.Completed = entry.Goal.IsCompleted() || (widget && widget->IsTickShown());
    // Only a score goal with a widget shows the widget's score. Other goals, and a score goal
    // without a widget, show the goal's Amount.
    result.Score = widget && result.IsScore ? widget->GetGoalScore() : entry.Goal.Data().Amount;
    result.Sprite = widget ? widget->GetSpriteGoal() : nullptr;
    return result;
}

}  // namespace

void EndGamePopup::OnShow(std::any shownData, std::function<void()> callback) {
    Popup::OnShow(std::move(shownData), std::move(callback));
    // The dialog manager reuses popups within a scene, so a flag left from an earlier showing
    // would keep the buttons dead.
    leaving = false;
    ClearItems();
}

void EndGamePopup::OnCompleteHide() {
    ClearItems();
    Popup::OnCompleteHide();
}

bool EndGamePopup::CanLeave() const {
    // Replay never sets the flag, so after it only a requested scene change stops the other
    // buttons.
    return !leaving && !PopupServices::SceneChangeRequested();
}

void EndGamePopup::ClickCloseDialog() {
    if (!CanLeave()) return;
    // Set before the ad is asked for, so a second press while it plays does nothing.
    leaving = true;
    PopupServices::Play("PopupCloseButton");
    PopupServices::ShowInterstitial(alive.Guard([this] { _LoadLevelScene(); }));
}

void EndGamePopup::_LoadLevelScene() {
    // When the current screen is not the in-level one there is nothing to exit, and the popup just
    // closes.
    if (LevelEndActions* actions = CurrentLevelEndActions()) actions->ExitGame();
    OnCloseDialog();
}

// A refused restart (no life left) keeps the popup, so replaying stays possible afterwards.
void EndGamePopup::OnReplayButtonPressed() {
    if (!CanLeave()) return;
    PopupServices::PlayButtonClick();
    if (LevelEndActions* actions = CurrentLevelEndActions()) actions->RestartGame();
}

void EndGamePopup::SetScore(int score) {
    if (scoreText) scoreText->Value = std::to_string(score);
}

void EndGamePopup::SetGoals(const LevelGoals& goals, const GoalsWidget* goalsWidget) {
    ClearItems();
    if (!endGameGoalWidgetTemplate) endGameGoalWidgetTemplate = EndGameGoalItem::Template();
    platform::GameObject& parent = goalGroup ? *goalGroup : Object();
    const auto& entries = goals.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        // Goals and widgets are matched by position. With three goals and two widgets the third
        // gets null, and ResultOf then uses the goal entry alone.
        const GoalWidget* widget =
            goalsWidget && i < goalsWidget->Widgets().size() ? goalsWidget->Widgets()[i] : nullptr;
        auto* item = endGameGoalWidgetTemplate.Instantiate(parent).GetComponent<EndGameGoalItem>();
        // A template without the component is a mistake in the build of the template, so it stops
        // here rather than leaving a goal out.
        if (!item) throw std::logic_error("goal result template without an EndGameGoalItem");
        item->Initialize(ResultOf(entries[i], widget));
        items.push_back(item);
    }
    std::vector<platform::GameObject*> row;
    for (EndGameGoalItem* item : items) row.push_back(&item->Object());
    LayOutGoalRow(row);
}

void EndGamePopup::ClearItems() {
    // The list does not own the items; it is emptied right after so that no pointer to a destroyed
    // one stays.
    for (EndGameGoalItem* item : items) platform::GameObject::Destroy(item->Object());
    items.clear();
}

void EndGamePopup::BuildCommonParts(EndGamePopup& popup, platform::GameObject& panel,
                                    platform::Vec2 panelSize, float scoreY, float goalsY) {
    platform::Image& plate =
        PopupLooks::AddArt(panel, "ScorePlate", sprite_names::LabelPill, {520, 120}, {0, scoreY});
    plate.PreserveAspect = false;
    PopupLooks::AddLabel(plate.Object(), "Caption", "Score", 40, {200, 60}, {-150, 0}).color =
        platform::Color::White();
    popup.scoreText = &UiBuilder::AddText(plate.Object(), "Score", "0", 64, {300, 90}, {70, 0});
    popup.scoreText->Outline = true;
    popup.goalGroup = &panel.CreateChild("GoalGroup");
    // The row leaves 40 free on each side: a panel 900 wide gives a row of 820.
    UiBuilder::AddRect(*popup.goalGroup, {panelSize.x - 80, 220}, {0, goalsY});
    popup.endGameGoalWidgetTemplate = EndGameGoalItem::Template();
    PopupLooks::AddCloseButton(panel, panelSize, "ClickCloseDialog", [&popup] { popup.ClickCloseDialog(); });
}

}  // namespace chainfall
