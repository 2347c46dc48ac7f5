#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/board_data.h"
#include "board/level_data.h"
#include "board/level_goals.h"
#include "platform/scene/component.h"
#include "platform/scene/object_template.h"
#include "widgets/level_goal.h"

namespace chainfall::platform {
class Animator;
class Camera;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

class GoalFx;
class TilePools;
class TileSpriteList;

// One goal of the level on the in-level UI: shows what the goal still needs, then a tick. Each
// count for it sends a small icon flying from the board into the widget.
class GoalWidget : public platform::Behaviour {
public:
    static constexpr int InitialGoalFxes = 8;
    static constexpr const char* Pop = "Pop";

    const TileSpriteList* tileSprites = nullptr;
    platform::GameObject* tranSlot = nullptr;
    platform::GameObject* tranScore = nullptr;
    platform::GameObject* tranTickScore = nullptr;
    platform::Text* txtScore = nullptr;
    platform::Image* image = nullptr;
    platform::GameObject* amountGroup = nullptr;
    platform::Text* label = nullptr;
    platform::Image* tickImage = nullptr;
    platform::Animator* tickAnimator = nullptr;
    platform::Animator* imageAnimator = nullptr;  // the icon's: a pop as each flying icon lands
    platform::ObjectTemplate goalFx;
    platform::Camera* boardCamera = nullptr;  // the main camera when not set

    // An empty goal widget with its icon, amount, tick and score parts, wired to the fields above.
    static platform::ObjectTemplate Template(const TileSpriteList* tileSprites);

    void Initialize(const LevelGoals::Entry& levelGoal);
    // The goal was counted: a score goal reached its target, any other shows what is left.
    void OnCounted(const GoalCount& count);
    void CompleteGoal();
    void SetAmountText(int amount);
    // A score goal shows the points still needed, like the other goals show what is left.
    void ShowScore(int levelScore);

    // Sends an icon flying from a board (world) position into the widget, unless the flight that
    // completed the goal has already left.
    void ShowGoalFx(platform::Vec3 pos);
    void AddGoalFx();
    // Icons for `flights` at once (one per board cell covers a clear of the whole board), made at
    // the level start rather than one by one in the middle of a big clear.
    void PrepareGoalFxes(int flights);
    // Icons waiting for a flight, and all icons made (waiting or flying).
    const std::vector<GoalFx*>& IdleGoalFxes() const { return stGoalFxes; }
    size_t GoalFxCount() const { return goalFxes.size(); }
    bool IsIconFlying() const { return flyingIcons > 0; }
    bool DoneLastGoalFx() const { return doneLastGoalFx; }

    // The goal as it stood when the widget was set up; what is shown since comes from counts.
    const std::optional<LevelGoals::Entry>& Goal() const { return goal; }
    int ShownAmount() const { return amount; }
    bool IsTickShown() const { return tickShown; }
    const platform::Sprite* GetSpriteGoal() const;
    int GetGoalScore() const { return score; }

private:
    void SetupLooks();
    void MakeGoalFxes();
    void Land(GoalFx& icon);

    std::optional<LevelGoals::Entry> goal;
    int amount = 0;
    int score = 0;
    bool tickShown = false;  // the completion has been played
    std::vector<GoalFx*> stGoalFxes;
    std::vector<GoalFx*> goalFxes;
    int flyingIcons = 0;
    bool doneLastGoalFx = false;
};

// One goal line of the goal popups: what to do, the goal's picture and amount, or the target
// score.
class GoalItem : public platform::Behaviour {
public:
    platform::GameObject* tranSlot = nullptr;
    platform::GameObject* tranScore = nullptr;
    platform::Text* txtScore = nullptr;
    platform::Image* tileImage = nullptr;
    platform::Text* amountText = nullptr;
    platform::Text* actionText = nullptr;  // "Collect", "Break", ... over the picture

    // An empty goal line wired to the fields above.
    static platform::ObjectTemplate Template();

    // A score goal shows its target; any other its picture (which may be missing before art
    // exists) and amount.
    void Initialize(const LevelGoalData& goal, const platform::Sprite* sprite);
};

// The word that tells the player what a goal asks of them ("Collect", "Break", "Bring down").
std::string GoalAction(const LevelGoalData& goal);

// Places goal lines side by side, centred on their parent, each as wide as its own box.
void LayOutGoalRow(const std::vector<platform::GameObject*>& row);

// The row of goal widgets, one per goal of the level.
class GoalsWidget : public platform::Behaviour {
public:
    platform::ObjectTemplate goalTemplate;
    platform::Camera* boardCamera = nullptr;  // given to each goal widget for its flying icons

    // Puts a goals widget on `root` whose goals are built by GoalWidget::Template.
    static GoalsWidget& Build(platform::GameObject& root, const TileSpriteList* tileSprites);

    // Replaces any goal widgets with one per goal, in order.
    void Initialize(const LevelGoals& goals);
    void PrepareGoalFxes(int flights);
    void OnGoalCounted(const GoalCount& count);
    void OnScoreChanged(int levelScore);
    const std::vector<GoalWidget*>& Widgets() const { return widgets; }

private:
    void ClearWidgets();
    void FitRow();

    std::vector<GoalWidget*> widgets;
};

}  // namespace chainfall
