#pragma once

#include <any>
#include <functional>
#include <vector>

#include "platform/scene/object_template.h"
#include "popups/popup.h"
#include "popups/popup_services.h"

namespace chainfall::platform {
class GameObject;
class Text;
}  // namespace chainfall::platform

namespace chainfall {

class EndGameGoalItem;
class GoalsWidget;
class LevelGoals;

// What the win and lose popups share: the score, one result per goal, and the buttons that
// leave the level. Once one of them has started leaving (or a scene change is on its way),
// the others do nothing, so a level is never left twice.
class EndGamePopup : public Popup {
public:
    platform::Text* scoreText = nullptr;
    platform::GameObject* goalGroup = nullptr;
    platform::ObjectTemplate endGameGoalWidgetTemplate;

    void OnShow(std::any data, std::function<void()> callback) override;
    void OnCompleteHide() override;
    // Leaves for the level map after an interstitial.
    void ClickCloseDialog() override;
    virtual void OnReplayButtonPressed();

    void SetScore(int score);
    // One result per goal of the ledger, with the picture and the tick of the matching goal
    // widget (the i-th under `goalsWidget`, when there is one).
    void SetGoals(const LevelGoals& goals, const GoalsWidget* goalsWidget);
    const std::vector<EndGameGoalItem*>& Items() const { return items; }

protected:
    void _LoadLevelScene();
    // True while no button has started leaving the level.
    bool CanLeave() const;
    bool leaving = false;
    AliveToken alive;

    // The panel parts every end-of-level popup has: score and goal row, replay and close.
    static void BuildCommonParts(EndGamePopup& popup, platform::GameObject& panel, platform::Vec2 panelSize,
                                 float scoreY, float goalsY);

private:
    void ClearItems();

    std::vector<EndGameGoalItem*> items;
};

}  // namespace chainfall
