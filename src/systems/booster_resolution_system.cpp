#include "systems/booster_resolution_system.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "audio/sound_manager.h"
#include "board/gameplay_constants.h"
#include "board/level_session.h"
#include "platform/ecs/world.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/guard.h"
#include "platform/scene/game_object.h"
#include "platform/services/log.h"
#include "platform/tween/tween_manager.h"
#include "pools/object_pool.h"
#include "pools/particle_pools.h"
#include "systems/level_creation_system.h"
#include "systems/tile_utils.h"

namespace chainfall {

using platform::Entity;

void BoosterResolutionSystem::OnCreate() {
    Enabled = false;
    AlwaysUpdate();
    indexes.reserve(16);
    toDestroy.reserve(16);
}

void BoosterResolutionSystem::Initialize() {
    Enabled = true;
    // A hit or hand-over still pending belongs to a board that is gone.
    hitSequence.Kill();
    indexes.clear();
    chainingBoosters = false;
    selectedBooster = Entity::Null();
    gravityAccTime = 0;
}

void BoosterResolutionSystem::OnUpdate() {
    auto& entities = Entities();
    // A booster never fires while the board is settling.
    if (entities.Any<ApplyGravityData>() || entities.Any<FillEmptySlotsData>()) return;
    if (chainingBoosters) {
        ArmSelectedBooster();
    } else if (LevelSession* session = Session(); session && session->Turn.IsBoosting) {
        CountDownToGravity();
    } else {
        FireNextBooster();
    }
}

void BoosterResolutionSystem::ArmSelectedBooster() {
    chainingBoosters = false;
    if (LevelSession* session = Session()) session->Turn.IsBoosterChainResolving = false;
    auto& entities = Entities();
    if (entities.Exists(selectedBooster) && !entities.HasComponent<PendingBoosterData>(selectedBooster))
        entities.AddComponentData(selectedBooster, PendingBoosterData{});
    selectedBooster = Entity::Null();
}

// The blast's gravity request ends the boosting period; only then can the next booster fire. A
// blast can leave nothing to fall (it only stripped overlays, or emptied cells under held tiles):
// the settle check then ends the settle at once, or the next armed booster would wait for good.
void BoosterResolutionSystem::CountDownToGravity() {
    gravityAccTime += DeltaTime();
    if (gravityAccTime < GameplayConstants::GravityAfterBoosterDelay) return;
    gravityAccTime = 0;
    if (LevelSession* session = Session()) session->Turn.IsBoosting = false;
    auto& entities = Entities();
    entities.CreateEntity(ApplyGravityData{0, 0, MoveDirection::Horizontal});
    entities.CreateEntity(CheckGravityTag{});
}

// Requests without an armed booster stay until one is armed.
void BoosterResolutionSystem::FireNextBooster() {
    auto& entities = Entities();
    if (!entities.Any<ResolveBoostersData>()) return;
    Entity armed;
    for (Entity e : entities.With<PendingBoosterData>())
        if (entities.HasComponent<BoosterData>(e)) {
            armed = e;
            break;
        }
    if (armed.IsNull()) return;
    scratch = entities.With<ResolveBoostersData>();
    for (Entity request : scratch) CommandBuffer().DestroyEntity(request);
    ResolveBooster(armed, entities.GetComponentData<BoosterData>(armed));
}

void BoosterResolutionSystem::ResolveBooster(Entity entity, BoosterData boosterData) {
    indexes.clear();
    for (BlastLine line : BoosterBlast::LinesOf(boosterData.Type)) ResolveLine(entity, line);
    LevelSession* session = Session();
    if (session) session->Turn.IsBoosting = true;
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play("Booster");
    hitSequence =
        platform::Engine::Current().tweens->Delay(GameplayConstants::BoosterEffectDelay, [this] { Hit(); });
    if (session) session->Bind(hitSequence);
}

// A line without an effect to show, or a booster without a position, clears nothing.
void BoosterResolutionSystem::ResolveLine(Entity entity, BlastLine line) {
    if (!BoosterPool()) return;
    auto& entities = Entities();
    platform::GameObject& effect = BoosterPool()->GetObject();
    const WorldPosition* at = entities.TryGetComponentData<WorldPosition>(entity);
    if (!at) return;
    effect.GetTransform().SetPosition(at->Value());
    effect.GetTransform().LocalRotation = BoosterBlast::EffectRotation(line);
    const TilePosition* cell = entities.TryGetComponentData<TilePosition>(entity);
    BoardCells* board = Board();
    if (!cell || !board) return;
    BoosterBlast::AppendBlastCells(line, *cell, {board->TileEntities, entities, board->Width, board->Height},
                                   indexes);
}

// Runs from a timed step, outside any system update, so it contains its own failures. The cells
// are read as the board stands now, not as it stood when the booster fired.
void BoosterResolutionSystem::Hit() {
    platform::Guard("BoosterResolutionSystem: hit failed", [&] {
        LevelSession* session = Session();
        if (!session) throw std::logic_error("no level session holds the board");
        BoardCells* board = &session->Board;
        TurnState& turn = session->Turn;
        toDestroy.clear();
        for (int idx : indexes) {
            if (idx < 0 || size_t(idx) >= board->TileEntities.size()) continue;
            if (!HandOn(board->TileEntities[size_t(idx)], turn)) toDestroy.push_back(idx);
        }
        TileUtils::DestroyTiles(toDestroy, board->TileEntities, board->TileGos, board->Slots, Particles(),
                                board->Width, board->Height, true);
        if (selectedBooster.IsNull()) turn.IsBoosterExploding = false;
        turn.IsBoosterChainResolving = chainingBoosters;
        if (BoosterPool()) BoosterPool()->Reset();
    });
}

// The first booster met that is not armed fires next; the others met wait at the front of the
// line, each in front of the one met before it. A booster already waiting keeps its place unless
// it is the first met. The firing booster and other armed ones take the hit.
bool BoosterResolutionSystem::HandOn(Entity e, TurnState& turn) {
    if (e.IsNull()) return false;
    // Met again in the same blast (its cell is listed more than once): it already fires next, and
    // lined up as well it would meet itself in its own blast, and the turn could never end.
    if (e == selectedBooster) return true;
    auto& entities = Entities();
    std::vector<Entity>& waiting = turn.PendingBoosterTiles;
    const auto inLine = std::find(waiting.begin(), waiting.end(), e);
    const bool unarmed =
        entities.HasComponent<BoosterData>(e) && !entities.HasComponent<PendingBoosterData>(e);
    if (inLine == waiting.end() && !unarmed) return false;
    if (selectedBooster.IsNull()) {
        if (inLine != waiting.end()) waiting.erase(inLine);
        selectedBooster = e;
        chainingBoosters = true;
    } else if (inLine == waiting.end()) {
        waiting.insert(waiting.begin(), e);
    }
    return true;
}

BoardCells* BoosterResolutionSystem::Board() {
    LevelSession* session = Session();
    return session ? &session->Board : nullptr;
}

ParticlePools* BoosterResolutionSystem::Particles() {
    LevelSession* session = Session();
    return session ? session->Scene.Particles : nullptr;
}

ObjectPool* BoosterResolutionSystem::BoosterPool() {
    ParticlePools* pools = Particles();
    return pools ? pools->BoosterEffectPool() : nullptr;
}

LevelSession* BoosterResolutionSystem::Session() {
    return LevelSession::Of(GetWorld());
}

}  // namespace chainfall
