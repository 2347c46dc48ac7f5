#include "widgets/goals_widget.h"

#include <stdexcept>
#include <string>

#include "art/sprite_names.h"
#include "audio/sound_manager.h"
#include "board/game_state.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/scene/animator.h"
#include "platform/scene/game_object.h"
#include "platform/services/log.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "pools/tile_pools.h"
#include "pools/tile_sprite_list.h"
#include "progress/join_game_helper.h"
#include "screens/ui_builder.h"

namespace chainfall {

namespace {

constexpr float GoalWidth = 180;
constexpr float GoalHeight = 200;

void PlayEffect(const char* name) {
    if (auto* sound = SoundManager::Instance()) sound->Play(name);
}

void SetShown(platform::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

platform::GameObject* ObjectOf(platform::Component* component) {
    return component ? &component->Object() : nullptr;
}

platform::GameObject& AddGroup(platform::GameObject& parent, const char* name, platform::Vec2 size,
                               platform::Vec2 position = {}) {
    auto& group = parent.CreateChild(name);
    UiBuilder::AddRect(group, size, position);
    return group;
}

platform::Text& AddLabel(platform::GameObject& parent, const char* name, float fontSize, platform::Vec2 size,
                         platform::Vec2 position) {
    auto& text = UiBuilder::AddText(parent, name, "", fontSize, size, position);
    text.Outline = true;
    return text;
}

// A picture that lets touches through to what lies below.
platform::Image& AddPicture(platform::GameObject& parent, const char* name, platform::Vec2 size,
                            platform::Vec2 position, const platform::Sprite* sprite = nullptr) {
    auto& image = UiBuilder::AddImage(parent, name, size, position, platform::Color::White());
    image.sprite = sprite;
    image.PreserveAspect = true;
    image.RaycastTarget = false;
    return image;
}

const platform::Sprite* FindSprite(std::string_view name) {
    const auto* sprites = platform::Engine::Current().sprites;
    return sprites ? sprites->Find(name) : nullptr;
}

platform::Image& AddTick(platform::GameObject& parent, platform::Vec2 position) {
    return AddPicture(parent, "Tick", {80, 80}, position, FindSprite(sprite_names::Tick));
}

// The score goal's part: a caption, the target and (for the in-level widget) a tick.
platform::GameObject& AddScoreGroup(platform::GameObject& root, platform::Text*& target) {
    auto& group = AddGroup(root, "Score", {GoalWidth * 1.5f, GoalHeight});
    AddLabel(group, "Caption", 36, {GoalWidth * 1.5f, 50}, {0, 50}).Value = "Score";
    target = &AddLabel(group, "Target", 56, {GoalWidth * 1.5f, 70}, {0, -10});
    return group;
}

void BuildGoalWidget(platform::GameObject& root, const TileSpriteList* tileSprites) {
    UiBuilder::AddRect(root, {GoalWidth, GoalHeight});
    auto& widget = root.AddComponent<GoalWidget>();
    widget.tileSprites = tileSprites;

    auto& slot = AddGroup(root, "Slot", {GoalWidth, GoalHeight});
    widget.tranSlot = &slot;
    widget.image = &AddPicture(slot, "Icon", {120, 120}, {0, 25});
    widget.amountGroup = &AddGroup(slot, "Amount", {GoalWidth, 60}, {0, -70});
    widget.label = &AddLabel(*widget.amountGroup, "Label", 52, {GoalWidth, 60}, {});
    widget.tickImage = &AddTick(slot, {45, -60});
    widget.tickAnimator = &widget.tickImage->Object().AddComponent<platform::Animator>();

    widget.tranScore = &AddScoreGroup(root, widget.txtScore);
    widget.tranTickScore = &AddTick(*widget.tranScore, {80, -60}).Object();
}

void BuildGoalItem(platform::GameObject& root) {
    UiBuilder::AddRect(root, {GoalWidth, GoalHeight});
    auto& item = root.AddComponent<GoalItem>();
    auto& slot = AddGroup(root, "Slot", {GoalWidth, GoalHeight});
    item.tranSlot = &slot;
    item.tileImage = &AddPicture(slot, "Icon", {120, 120}, {0, 25});
    item.amountText = &AddLabel(slot, "Amount", 52, {GoalWidth, 60}, {0, -70});
    item.tranScore = &AddScoreGroup(root, item.txtScore);
}

// The score group is wider than an icon; the widget takes its size so the row spaces it right.
void TakeSizeOf(platform::GameObject& root, platform::GameObject* group) {
    auto* rect = root.GetComponent<platform::RectTransform>();
    auto* groupRect = group ? group->GetComponent<platform::RectTransform>() : nullptr;
    if (rect && groupRect) rect->SizeDelta = groupRect->SizeDelta;
}

}  // namespace

// ---- GoalWidget ----

ObjectTemplate GoalWidget::Template(const TileSpriteList* tileSprites) {
    return {"Goal", [tileSprites](platform::GameObject& root) { BuildGoalWidget(root, tileSprites); }};
}

void GoalWidget::Initialize(const LevelGoalData& levelGoal,
                            const std::vector<chainfall::ColorTileType>& drawnColors) {
    goal.emplace(levelGoal);
    colorTileType.reset();
    if (levelGoal.Type == GoalType::CollectRandomTiles) {
        if (const auto* color = DrawnGoalColor(levelGoal, drawnColors))
            colorTileType = *color;
        else
            platform::Log::Warning("random-colour goal without drawn colours: it cannot be completed");
    }
    SetupLooks();
}

void GoalWidget::SetupLooks() {
    tickShown = false;
    SetShown(amountGroup, true);
    const bool isScore = goal->Type() == GoalType::CollectScores;
    SetShown(tranSlot, !isScore);
    SetShown(tranScore, isScore);
    if (isScore) {
        score = goal->Data().Amount;
        if (txtScore) txtScore->Value = std::to_string(score);
        SetShown(tranTickScore, false);
        TakeSizeOf(Object(), tranScore);
        return;
    }
    if (image) image->sprite = GetSpriteGoal();
    SetAmountText(goal->Amount());
    SetShown(ObjectOf(tickImage), false);
}

const platform::Sprite* GoalWidget::GetSpriteGoal() const {
    if (!goal || !tileSprites) return nullptr;
    if (colorTileType) return tileSprites->GetColorTileSpr(*colorTileType);
    return GoalSprite(*tileSprites, goal->Data(), {});
}

void GoalWidget::OnTileDestroyed(const TileDestroyedEvent& evt) {
    const bool counted =
        (Counts(GoalType::CollectTiles) && evt.Type == goal->Data().ColorTileType) ||
        (Counts(GoalType::CollectRandomTiles) && colorTileType && evt.Type == *colorTileType);
    if (counted) UpdateAmount(-1);
}

void GoalWidget::OnSlotDestroyed(const SlotDestroyedEvent& evt) {
    if (Counts(GoalType::CollectSlots) && evt.Type == goal->Data().SlotType) UpdateAmount(-1);
}

void GoalWidget::OnBlockerDestroyed(const BlockerDestroyedEvent& evt) {
    if (Counts(GoalType::CollectBlockers) && evt.Type == goal->Data().BlockerType) UpdateAmount(-1);
}

void GoalWidget::OnCollectibleCollected(const CollectibleCollectedEvent& evt) {
    if (Counts(GoalType::CollectCollectibles) && evt.Type == goal->Data().CollectibleType) UpdateAmount(-1);
}

// Not guarded on purpose: each score update at or past the target plays the completion again.
void GoalWidget::OnScoreUpdated(int newScore) {
    if (Counts(GoalType::CollectScores) && newScore >= goal->Data().Amount) CompleteGoal();
}

void GoalWidget::OnJellyDestroyed(const JellyGoalRescue& rescue) {
    if (GameState::IsPlayerWon || GameState::IsPlayingEndGameSequence || GameState::IsKnifeCutting ||
        GameState::IsBoosting)
        return;
    if (!Counts(GoalType::CollectSlots) || goal->Data().SlotType != SlotType::Jelly) return;
    if (rescue.CheckJelly) rescue.CheckJelly();
    if (GameState::HasJelly || goal->Amount() <= 0) return;

    // The goal can no longer be met: offer one jelly, and lose at the second dead end.
    if (JoinGameHelper::showBuyJelly == 0) {
        platform::Log::Info("Show buy jelly");
        JoinGameHelper::showBuyJelly = 1;
        if (rescue.OpenBuyJellyPopup) rescue.OpenBuyJellyPopup();
    } else if (JoinGameHelper::showBuyJelly == -1) {
        platform::Log::Info("Show show lose game");
        JoinGameHelper::showBuyJelly = 2;
        if (rescue.OpenLosePopup) rescue.OpenLosePopup();
    }
}

void GoalWidget::UpdateAmount(int diff) {
    if (!goal) return;
    PlayEffect("GoalColect");
    goal->UpdateAmount(diff);
    SetAmountText(goal->Amount());
    if (goal->IsCompleted() && !tickShown) CompleteGoal();
}

void GoalWidget::CompleteGoal() {
    if (!goal) return;
    PlayEffect("GoalComplete");
    if (goal->Type() == GoalType::CollectScores) SetShown(tranTickScore, true);
    goal->OnComplete();
    SetShown(amountGroup, false);
    SetShown(ObjectOf(tickImage), true);
    if (tickAnimator) tickAnimator->SetTrigger("Pop");
    tickShown = true;
}

void GoalWidget::SetAmountText(int amount) {
    if (label) label->Value = std::to_string(amount);
}

// ---- GoalItem ----

ObjectTemplate GoalItem::Template() {
    return {"GoalItem", BuildGoalItem};
}

void GoalItem::Initialize(const LevelGoalData& goal, const platform::Sprite* sprite) {
    const bool isScore = goal.Type == GoalType::CollectScores;
    SetShown(tranSlot, !isScore);
    SetShown(tranScore, isScore);
    if (isScore) {
        if (txtScore) txtScore->Value = std::to_string(goal.Amount);
        TakeSizeOf(Object(), tranScore);
        return;
    }
    if (tileImage) tileImage->sprite = sprite;
    if (amountText) amountText->Value = std::to_string(goal.Amount);
}

// ---- GoalsWidget ----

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

GoalsWidget& GoalsWidget::Build(platform::GameObject& root, const TileSpriteList* tileSprites) {
    if (!root.GetComponent<platform::RectTransform>()) UiBuilder::AddRect(root, {GoalWidth * 6, GoalHeight});
    auto& widget = root.AddComponent<GoalsWidget>();
    widget.goalTemplate = GoalWidget::Template(tileSprites);
    return widget;
}

void GoalsWidget::Initialize(const std::vector<LevelGoalData>& goals, const TilePools& tilePools,
                             JellyGoalRescue rescue) {
    Initialize(goals, tilePools.RandomizedColors(), std::move(rescue));
}

void GoalsWidget::Initialize(const std::vector<LevelGoalData>& goals,
                             const std::vector<ColorTileType>& drawnColors, JellyGoalRescue rescue) {
    ClearWidgets();
    jellyRescue = std::move(rescue);
    if (!goalTemplate) goalTemplate = GoalWidget::Template(nullptr);
    for (const LevelGoalData& goal : goals) {
        auto* widget = goalTemplate.Instantiate(Object()).GetComponent<GoalWidget>();
        if (!widget) throw std::logic_error("goal template without a GoalWidget");
        widget->Initialize(goal, drawnColors);
        widgets.push_back(widget);
    }
    std::vector<platform::GameObject*> row;
    for (GoalWidget* widget : widgets) row.push_back(&widget->Object());
    LayOutGoalRow(row);
}

void GoalsWidget::ClearWidgets() {
    for (GoalWidget* widget : widgets) platform::GameObject::Destroy(widget->Object());
    widgets.clear();
}

void GoalsWidget::OnTileDestroyed(const TileDestroyedEvent& evt) {
    ForEachWidget([&](GoalWidget& w) { w.OnTileDestroyed(evt); });
}

void GoalsWidget::OnSlotDestroyed(const SlotDestroyedEvent& evt) {
    ForEachWidget([&](GoalWidget& w) { w.OnSlotDestroyed(evt); });
}

void GoalsWidget::OnBlockerDestroyed(const BlockerDestroyedEvent& evt) {
    ForEachWidget([&](GoalWidget& w) { w.OnBlockerDestroyed(evt); });
}

void GoalsWidget::OnCollectibleCollected(const CollectibleCollectedEvent& evt) {
    ForEachWidget([&](GoalWidget& w) { w.OnCollectibleCollected(evt); });
}

void GoalsWidget::OnScoreUpdated(int score) {
    ForEachWidget([&](GoalWidget& w) { w.OnScoreUpdated(score); });
}

void GoalsWidget::OnJellyDestroyed() {
    ForEachWidget([&](GoalWidget& w) { w.OnJellyDestroyed(jellyRescue); });
}

bool GoalsWidget::HasPlayerWon() const {
    for (const GoalWidget* widget : widgets)
        if (!widget->IsCompleted()) return false;
    return true;
}

}  // namespace chainfall
