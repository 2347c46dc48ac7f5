/*
 * Shows the level's goals in a row and keeps their counts up to date. GoalsWidget makes one
 * GoalWidget per goal entry, lays them out, shrinks the row if needed, and passes on counts and
 * score changes. A GoalWidget lowers its number at once and sends an icon flying from the board;
 * the landing makes its picture pop and returns the icon to the free stack. Reaching zero swaps
 * the number for a tick. Score goals fly no icons and show the points still missing instead.
 * Initialize must run before counts have any effect.
 */
#include "widgets/goals_widget.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "art/sprite_names.h"
#include "audio/sound_manager.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/scene/animator.h"
#include "platform/scene/game_object.h"
#include "platform/services/random.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "pools/tile_sprite_list.h"
#include "widgets/goal_fx.h"
#include "widgets/goal_looks.h"
#include "widgets/ui_builder.h"

namespace chainfall {

namespace {

using platform::GameObject;
using Looks = GoalLooks;

constexpr float GoalFxSize = 96;
constexpr float TickPopSeconds = 0.35f;

void PlayEffect(const char* name) {
    if (auto* sound = SoundManager::Instance()) sound->Play(name);
}

GameObject* ObjectOf(platform::Component* component) {
    return component ? &component->Object() : nullptr;
}

// The tick springs up from nothing rather than shaking in place.
void PopInFromNothing(platform::Animator& animator) {
    // Starting from zero scale lets the clip be played again from the same state. OutBack grows a
    // little past full size before settling.
    animator.SetClip(GoalWidget::Pop, [](GameObject& o, platform::TweenManager& tweens) {
        o.GetTransform().LocalScale = {0, 0, 1};
        return tweens.Scale(o.GetTransform(), {1, 1, 1}, TickPopSeconds).SetEase(platform::Ease::OutBack);
    });
}

void BuildGoalWidget(GameObject& root, const TileSpriteList* tileSprites) {
    UiBuilder::AddRect(root, {Looks::Width, Looks::Height});
    auto& widget = root.AddComponent<GoalWidget>();
    widget.tileSprites = tileSprites;
    // Every icon of this widget is made from this template, up front or when the free stack runs
    // dry.
    widget.goalFx = GoalFx::Template(GoalFxSize);

    auto& slot = Looks::AddGroup(root, "Slot", {Looks::Width, Looks::Height});
    widget.tranSlot = &slot;
    widget.image = &Looks::AddIcon(slot);
    widget.imageAnimator = &widget.image->Object().AddComponent<platform::Animator>();
    // The number has a group of its own at the tick's position, so CompleteGoal can hide it and
    // let the tick take its place.
    widget.amountGroup = &Looks::AddGroup(slot, "Amount", {Looks::Width, 60}, Looks::AmountPosition);
    widget.label = &Looks::AddLabel(*widget.amountGroup, "Label", 52, {Looks::Width, 60}, {});
    widget.tickImage = &Looks::AddMark(slot, sprite_names::Tick, Looks::AmountPosition);
    widget.tickAnimator = &widget.tickImage->Object().AddComponent<platform::Animator>();
    PopInFromNothing(*widget.tickAnimator);

    widget.tranScore = &Looks::AddScoreGroup(root, widget.txtScore);
    widget.tranTickScore = &Looks::AddMark(*widget.tranScore, sprite_names::Tick, {0, -72}).Object();
}

}  // namespace

// ---- GoalWidget ----

platform::ObjectTemplate GoalWidget::Template(const TileSpriteList* tileSprites) {
    return {"Goal", [tileSprites](platform::GameObject& root) { BuildGoalWidget(root, tileSprites); }};
}

void GoalWidget::Initialize(const LevelGoals::Entry& levelGoal) {
    // Goal and amount are stored first because SetupLooks reads both.
    goal.emplace(levelGoal);
    amount = levelGoal.Goal.Amount();
    SetupLooks();
}

void GoalWidget::SetupLooks() {
    // Clears what an earlier goal left behind; otherwise the tick would count as shown and no
    // icons would fly.
    tickShown = false;
    doneLastGoalFx = false;
    Looks::SetShown(amountGroup, true);
    const bool isScore = goal->Goal.Type() == GoalType::CollectScores;
    Looks::SetShown(tranSlot, !isScore);
    Looks::SetShown(tranScore, isScore);
    if (isScore) {
        // Keeps the target, from which ShowScore subtracts the level's score.
        score = goal->Goal.Data().Amount;
        if (txtScore) txtScore->Value = std::to_string(score);
        Looks::SetShown(tranTickScore, false);
        Looks::TakeSizeOf(Object(), tranScore);
        return;
    }
    if (image) image->sprite = GetSpriteGoal();
    SetAmountText(amount);
    Looks::SetShown(ObjectOf(tickImage), false);
    MakeGoalFxes();
}

// A fresh set of icons; any from an earlier goal go, flights and all.
void GoalWidget::MakeGoalFxes() {
    for (GoalFx* icon : goalFxes) GameObject::Destroy(icon->Object());
    goalFxes.clear();
    stGoalFxes.clear();
    // The destroyed icons will not land, so the count of flying ones cannot run down by itself.
    flyingIcons = 0;
    for (int i = 0; i < InitialGoalFxes; ++i) AddGoalFx();
}

void GoalWidget::AddGoalFx() {
    if (!goalFx) goalFx = GoalFx::Template(GoalFxSize);
    auto* icon = goalFx.Instantiate(Object()).GetComponent<GoalFx>();
    if (!icon) throw std::logic_error("goal icon template without a GoalFx");
    // The camera is handed over when the icon is made, so the widget's own has to be set before
    // Initialize.
    icon->boardCamera = boardCamera;
    icon->Init(GetSpriteGoal());
    // goalFxes holds every icon made, stGoalFxes only those free to fly.
    goalFxes.push_back(icon);
    stGoalFxes.push_back(icon);
}

// Tops up the total number of icons, flying ones included: with 5 made and 8 flights asked for, 3
// are added. It never removes any.
void GoalWidget::PrepareGoalFxes(int flights) {
    if (!goal || goal->Goal.Type() == GoalType::CollectScores) return;
    while (int(goalFxes.size()) < flights) AddGoalFx();
}

void GoalWidget::ShowGoalFx(platform::Vec3 pos) {
    if (doneLastGoalFx || !goal || goal->Goal.Type() == GoalType::CollectScores) return;
    if (stGoalFxes.empty()) AddGoalFx();
    // The icon leaves the free stack and is counted before Fly, because Fly may land it at once,
    // and Land then puts it back and lowers the count.
    GoalFx& icon = *stGoalFxes.back();
    stGoalFxes.pop_back();
    icon.OnShow(pos);
    ++flyingIcons;
    platform::Random* random = platform::Engine::Current().cosmeticRandom;
    // The random rise is in world units, mostly downwards, and is converted for the canvas: at 50
    // canvas units per world unit it runs from -100 to 25.
    const float rise = (random ? random->Range(-2.f, 0.5f) : 0.f) * icon.CanvasUnitsPerWorldUnit();
    // A flight lasts 0.5 / speed seconds, so between 0.625 and about 0.83. Without a random source
    // each takes about 0.71.
    const float speed = random ? random->Range(0.6f, 0.8f) : 0.7f;
    const auto* target = image ? image->Object().GetComponent<platform::RectTransform>() : nullptr;
    // The target is read once at launch, so a flight under way does not follow the widget if it
    // moves.
    icon.Fly(target ? target->CanvasCentre() : icon.CanvasPosition(), rise, speed,
             [this, &icon] { Land(icon); });
    // Set only after the launch, so the count that reaches zero still gets its icon while later
    // ones fly none.
    doneLastGoalFx = amount == 0;
}

void GoalWidget::Land(GoalFx& icon) {
    icon.Hide();
    stGoalFxes.push_back(&icon);
    --flyingIcons;
    if (imageAnimator) imageAnimator->SetTrigger(Pop);
}

const platform::Sprite* GoalWidget::GetSpriteGoal() const {
    if (!goal || !tileSprites) return nullptr;
    // A goal entry with a colour shows that colour's tile, whatever its goal data would give.
    if (goal->Color) return tileSprites->GetColorTileSpr(*goal->Color);
    return GoalSprite(*tileSprites, goal->Goal.Data(), {});
}

void GoalWidget::OnCounted(const GoalCount& count) {
    if (!goal) return;
    if (goal->Goal.Type() == GoalType::CollectScores) return CompleteGoal();
    PlayEffect("GoalColect");
    // The amount is updated before ShowGoalFx, which reads it to tell whether this is the last
    // icon.
    amount = count.Remaining;
    SetAmountText(amount);
    // tickShown keeps a further count with nothing remaining from completing the goal a second
    // time.
    if (amount == 0 && !tickShown) CompleteGoal();
    ShowGoalFx(count.Position);
}

void GoalWidget::CompleteGoal() {
    if (!goal) return;
    PlayEffect("GoalComplete");
    if (goal->Goal.Type() == GoalType::CollectScores) Looks::SetShown(tranTickScore, true);
    amount = 0;
    Looks::SetShown(amountGroup, false);
    Looks::SetShown(ObjectOf(tickImage), true);
    if (tickAnimator) tickAnimator->SetTrigger(Pop);
    // Tested before tickShown is set below, so "Achieved" plays once per goal, while the tick pops
    // on each call.
    if (imageAnimator && !tickShown) imageAnimator->SetTrigger("Achieved");
    tickShown = true;
}

void GoalWidget::SetAmountText(int value) {
    if (label) label->Value = std::to_string(value);
}

void GoalWidget::ShowScore(int levelScore) {
    if (!goal || goal->Goal.Type() != GoalType::CollectScores) return;
    // With a target of 5000, a score of 3200 shows 1800, and 5600 shows 0 rather than a negative
    // number.
    if (txtScore) txtScore->Value = std::to_string(std::max(0, score - levelScore));
}

// ---- GoalsWidget ----

GoalsWidget& GoalsWidget::Build(platform::GameObject& root, const TileSpriteList* tileSprites) {
    // A root that already has a rectangle keeps its size; otherwise the box is 180 * 6 = 1080
    // wide.
    if (!root.GetComponent<platform::RectTransform>())
        UiBuilder::AddRect(root, {Looks::Width * 6, Looks::Height});
    auto& widget = root.AddComponent<GoalsWidget>();
    widget.goalTemplate = GoalWidget::Template(tileSprites);
    return widget;
}

void GoalsWidget::Initialize(const LevelGoals& goals) {
    ClearWidgets();
    if (!goalTemplate) goalTemplate = GoalWidget::Template(nullptr);
    for (const LevelGoals::Entry& goal : goals.Entries()) {
        auto* widget = goalTemplate.Instantiate(Object()).GetComponent<GoalWidget>();
        if (!widget) throw std::logic_error("goal template without a GoalWidget");
        // Set before Initialize, which copies the camera into the icons it makes.
        widget->boardCamera = boardCamera;
        widget->Initialize(goal);
        // Widgets keep the order of the goal entries, since OnGoalCounted finds them by index.
        widgets.push_back(widget);
    }
    std::vector<platform::GameObject*> row;
    for (GoalWidget* widget : widgets) row.push_back(&widget->Object());
    // Runs after all widgets are initialized, because score goals change their width there.
    LayOutGoalRow(row);
    FitRow();
}

void GoalsWidget::PrepareGoalFxes(int flights) {
    for (GoalWidget* widget : widgets) widget->PrepareGoalFxes(flights);
}

// A row wider than the widget's box shrinks as a whole to fit it.
void GoalsWidget::FitRow() {
    auto* rect = Object().GetComponent<platform::RectTransform>();
    if (!rect) return;
    float total = 0;
    for (GoalWidget* widget : widgets)
        if (auto* goalRect = widget->Object().GetComponent<platform::RectTransform>())
            total += goalRect->SizeDelta.x;
    // Seven picture goals take 1260 units, so a box of 1080 gives a scale of about 0.86. A row
    // that fits goes back to 1, which also undoes an earlier shrink.
    const float scale = total > rect->SizeDelta.x ? rect->SizeDelta.x / total : 1.f;
    GetTransform().LocalScale = {scale, scale, 1};
}

void GoalsWidget::ClearWidgets() {
    for (GoalWidget* widget : widgets) platform::GameObject::Destroy(widget->Object());
    widgets.clear();
}

void GoalsWidget::OnGoalCounted(const GoalCount& count) {
    // An index outside the current row is ignored.
    if (count.Goal >= 0 && size_t(count.Goal) < widgets.size()) widgets[size_t(count.Goal)]->OnCounted(count);
}

void GoalsWidget::OnScoreChanged(int levelScore) {
    // Each widget gets the score, and those without a score goal ignore it.
    for (GoalWidget* widget : widgets) widget->ShowScore(levelScore);
}

}  // namespace chainfall
