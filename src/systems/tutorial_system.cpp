/*
 * Runs the swipe demonstration from the level event to the removal of the hand. The event starts a
 * delay, the delay calls Show, and Show lights the chain and has PlaceHand set a hand looping
 * along it. The hand pointer and its move tween belong together: both are dropped either in
 * Destroy or by the callback the hand fires when it goes away on its own.
 */
#include "systems/tutorial_system.h"

#include <vector>

#include "board/board_data.h"
#include "board/level_session.h"
#include "board/tutorial_data.h"
#include "platform/ecs/world.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/guard.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/services/log.h"
#include "platform/tween/tween_manager.h"
#include "systems/player_input_system.h"
#include "systems/possible_move_system.h"
#include "systems/suggestion_hint.h"
#include "systems/tutorial_hand.h"

namespace chainfall {

using platform::Engine;
using platform::Vec3;

void TutorialSystem::OnCreate() {
    Enabled = false;
    RequireAnyForUpdate<CreateLevelEvent>();
}

// The event is only read: level creation, later in the pass, builds the board from it.
void TutorialSystem::OnUpdate() {
    LevelSession* session = LevelSession::Of(GetWorld());
    platform::TweenManager* tweens = Engine::Current().tweens;
    if (!session || !tweens) return;
    for (const platform::Entity e : Entities().QueryAll<CreateLevelEvent>()) {
        const int level = Entities().GetComponentData<CreateLevelEvent>(e).Number;
        // A hand left from an earlier level goes first, and killing the old sequence below keeps a
        // delay still running from showing that level's chain on the new board.
        Destroy();
        session->IsTutorial = true;
        session->TutorialSequence.Kill();
        // The level number is captured by value because the event has been left behind by the time
        // the delay ends.
        session->TutorialSequence = tweens->Delay(ShowDelay, [this, level] {
            platform::Guard("TutorialSystem: showing the demonstration failed", [&] { Show(level); });
        });
    }
}

void TutorialSystem::Show(int level) {
    LevelSession* session = LevelSession::Of(GetWorld());
    // The flag was set when the delay began; if it has been cleared since, the demonstration ended
    // before it was shown.
    if (!session || !session->IsTutorial) return;
    const std::shared_ptr<const TutorialData> tutorial = TutorialData::Load(level);
    if (!tutorial) return;
    const BoardCells& board = session->Board;
    // Every cell is checked against both arrays before anything is shown. PlaceHand relies on this
    // when it indexes TilePositions, and one bad cell drops the whole demonstration.
    for (const int32_t cell : tutorial->IdxList)
        if (cell < 0 || size_t(cell) >= board.TilePositions.size() ||
            size_t(cell) >= board.TileEntities.size())
            return platform::Log::Error(TutorialData::PathOf(level) + ": the chain leaves the board");
    const platform::Entity first = board.TileEntities[size_t(tutorial->IdxList.front())];
    PlayerInputSystem* input = GetWorld().GetSystem<PlayerInputSystem>();
    // When the first cell holds no tile data, just the path highlight is left out; the hint and
    // the hand still appear.
    if (const TileData* data = Entities().TryGetComponentData<TileData>(first); data && input)
        input->CreatePathHighlight(first, data->Type);
    SuggestionHint::Display(tutorial->IdxList);
    PlaceHand(*session, *tutorial);
}

void TutorialSystem::PlaceHand(LevelSession& session, const TutorialData& tutorial) {
    platform::PrefabRegistry* prefabs = Engine::Current().prefabs;
    platform::TweenManager* tweens = Engine::Current().tweens;
    if (!prefabs || !tweens || !session.Scene.Camera) return;
    TutorialHand::Register(*prefabs);
    std::vector<Vec3> path;
    for (const int32_t cell : tutorial.IdxList) {
        const Vec3 centre = session.Board.TilePositions[size_t(cell)];
        path.push_back({centre.x, centre.y, 0});
    }
    hand = prefabs->Instantiate(tutorial.Hand, session.Scene.Camera->Object().GetScene());
    if (!hand) return platform::Log::Error("TutorialSystem: no template named " + tutorial.Hand);
    hand->GetTransform().SetPosition(path.front());
    // A chain of one cell leaves the hand standing still. Four cells give 4 * 0.5 = 2 seconds a
    // pass, after which the hand starts again from the first cell.
    if (path.size() > 1) {
        const float duration = float(path.size()) * SecondsPerCell;
        handMove =
            tweens->MovePath(hand->GetTransform(), path, duration).SetLoops(-1, platform::LoopType::Restart);
        handMove.SetTarget(hand);
    }
    // Whatever template the record names, the hand leaves with the demonstration.
    TutorialHand* behaviour = hand->GetComponent<TutorialHand>();
    if (!behaviour) behaviour = &hand->AddComponent<TutorialHand>();
    // Covers a hand destroyed from elsewhere, such as by its own update: without this, Hand()
    // would keep returning a dead object.
    behaviour->OnGone = [this] {
        handMove.Kill();
        hand = nullptr;
    };
    // Board input held by the goals popup kept the chain dark: it lights up when input opens.
    PossibleMoveSystem* search = GetWorld().GetSystem<PossibleMoveSystem>();
    // No search system counts as no hint showing, so the cells are handed over then too.
    if (!search || !search->Hint().IsShowing()) behaviour->GlowDue = tutorial.IdxList;
}

void TutorialSystem::Destroy() {
    handMove.Kill();
    if (!hand) return;
    platform::GameObject* gone = hand;
    hand = nullptr;
    // The callback is detached because its work is already done here; fired late, it could stop
    // the tween and clear the pointer of a hand placed since.
    if (auto* behaviour = gone->GetComponent<TutorialHand>()) behaviour->OnGone = nullptr;
    platform::GameObject::Destroy(*gone);
}

}  // namespace chainfall
