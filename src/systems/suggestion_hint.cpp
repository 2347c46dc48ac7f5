#include "systems/suggestion_hint.h"

#include <algorithm>

#include "board/board_data.h"
#include "board/level_session.h"
#include "platform/ecs/world.h"
#include "platform/runtime/engine.h"
#include "platform/scene/animator.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "systems/player_input_system.h"
#include "systems/possible_move_system.h"

namespace chainfall {

using platform::Entity;
using platform::World;

namespace {

constexpr float kPressedScale = 1.18f;
constexpr float kPressedTime = 0.12f;  // the pulse takes over once the pressed pose is reached

PossibleMoveSystem* BoardSearch(World*& world) {
    world = platform::Engine::Current().world;
    return world ? world->GetSystem<PossibleMoveSystem>() : nullptr;
}

platform::Animator* AnimatorOf(platform::GameObject* visual) {
    return visual ? visual->GetComponent<platform::Animator>() : nullptr;
}

}  // namespace

void SuggestionHint::Display(const std::vector<int32_t>& indexList) {
    World* world = nullptr;
    if (PossibleMoveSystem* search = BoardSearch(world)) search->Hint().Show(*world, indexList);
}

void SuggestionHint::Remove() {
    World* world = nullptr;
    if (PossibleMoveSystem* search = BoardSearch(world))
        search->Hint().Hide(*world);
    else if (LevelSession* session = LevelSession::Current())
        session->SuggestSequence.Kill();
}

void SuggestionHint::Show(World& world, const std::vector<int32_t>& indexList) {
    PlayerInputSystem* input = world.GetSystem<PlayerInputSystem>();
    const LevelSession* session = LevelSession::Of(world);
    if (input && input->IsDraggingInput()) return;
    if (!session || session->Turn.InputLocked || session->IsOver()) return;
    // A second hint replaces the first rather than leaving its tiles pulsing.
    TakeDown(world);
    isSuggestShowing = true;
    const BoardCells* board = &session->Board;
    if (board->TilePositions.empty()) return;
    platform::EntityManager& entities = world.Entities();
    const size_t cells =
        std::min({board->TileEntities.size(), board->TileGos.size(), board->TilePositions.size()});
    for (const int32_t c : indexList) {
        if (c < 0 || size_t(c) >= cells) continue;
        const Entity tile = board->TileEntities[size_t(c)];
        const TileData* data = entities.TryGetComponentData<TileData>(tile);
        if (!data) continue;
        if (input) input->CreateSelectSegment(board->TilePositions[size_t(c)], data->Type);
        platform::Animator* animator = AnimatorOf(board->TileGos[size_t(c)]);
        if (!animator) continue;
        hintedTiles.push_back(tile);
        animator->SetTrigger(PlayerInputSystem::Pressed);
        StartPulse(world, tile);
    }
}

// The timer is stopped in every case: once the hint is up it has already run, and a hint state
// left over from an earlier attempt must not keep a fresh timer alive.
void SuggestionHint::Hide(World& world) {
    if (LevelSession* session = LevelSession::Of(world)) session->SuggestSequence.Kill();
    TakeDown(world);
}

void SuggestionHint::TakeDown(World& world) {
    if (!isSuggestShowing) return;
    isSuggestShowing = false;
    for (platform::Tween& pulse : pulses) pulse.Kill();
    pulses.clear();
    platform::EntityManager& entities = world.Entities();
    for (const Entity tile : hintedTiles)
        if (entities.Exists(tile))
            if (platform::Animator* animator = AnimatorOf(entities.GetLinkedObject(tile)))
                animator->SetTrigger(PlayerInputSystem::Idle);
    hintedTiles.clear();
    if (PlayerInputSystem* input = world.GetSystem<PlayerInputSystem>()) input->DestroySelectionEffect();
}

// Breathes between the pressed pose and a little less, for as long as the hint stays. The tween
// dies with the visual; while the tile is away in its pool (its entity gone) it leaves it alone.
void SuggestionHint::StartPulse(World& world, Entity tile) {
    platform::GameObject* visual = world.Entities().GetLinkedObject(tile);
    platform::TweenManager* tweens = platform::Engine::Current().tweens;
    if (!visual || !tweens) return;
    platform::EntityManager* entities = &world.Entities();
    platform::Transform* transform = &visual->GetTransform();
    platform::Tween pulse = tweens->To(
        [entities, tile, transform](float t) {
            if (!entities->Exists(tile)) return;
            const float s = kPressedScale + (PulseScale - kPressedScale) * t;
            transform->LocalScale = {s, s, 1};
        },
        PulseHalfPeriod);
    pulse.SetEase(platform::Ease::InOutSine)
        .SetLoops(-1, platform::LoopType::Yoyo)
        .SetDelay(kPressedTime)
        .SetTarget(visual);
    pulses.push_back(pulse);
}

}  // namespace chainfall
