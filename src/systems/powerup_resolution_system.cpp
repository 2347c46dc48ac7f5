/*
 * Carries a board tool from its request to the gravity request that ends its use. Arm records the
 * tool in the session and creates a request entity; OnUpdate latches that request in a flag and
 * calls the derived system's ResolvePowerup while the session still names its tool. A use starts
 * with BeginUse, may show an effect and delay a step, and must reach OnResolvedPowerup, directly
 * or through DestroyCells, because that is where the latch and the session's tool are cleared
 * together.
 */
#include "systems/powerup_resolution_system.h"

#include <utility>

#include "audio/sound_manager.h"
#include "board/board_data.h"
#include "board/grid.h"
#include "board/level_session.h"
#include "pieces/tile.h"
#include "platform/ecs/world.h"
#include "platform/input/input.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/guard.h"
#include "platform/scene/camera.h"
#include "platform/scene/collider2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_template.h"
#include "platform/tween/tween_manager.h"
#include "pools/particle_pools.h"
#include "systems/suggestion_hint.h"
#include "systems/tile_utils.h"
#include "systems/turn_settled.h"

namespace chainfall {

using platform::Entity;
using platform::GameObject;

void PowerupResolutionSystem::OnCreate() {
    Enabled = false;
    // The request is taken in one frame and the touch may come many frames later, so updates
    // cannot depend on the event still existing.
    AlwaysUpdate();
}

// The previous attempt's effect went with its scene; its timer died with its session.
void PowerupResolutionSystem::Initialize() {
    Enabled = true;
    isResolvingPowerup = false;
    // Killed before the step is cleared, so the timer cannot fire on an empty function.
    useTimer.Kill();
    pendingStep = nullptr;
    effect = nullptr;
    ResetTool();
}

void PowerupResolutionSystem::Arm(platform::World& world, PowerupType tool) {
    LevelSession* session = LevelSession::Of(world);
    if (!session) return;
    // Replaces whatever tool was armed, so one tool at most is armed; the earlier tool's system
    // then fails the Armed test in OnUpdate.
    session->Powerup = {tool, false};
    SuggestionHint::Remove();
    auto& entities = world.Entities();
    switch (tool) {
        case PowerupType::Crusher:
            entities.CreateEntity(ResolveCrusherPowerupEvent{});
            break;
        case PowerupType::Bomb:
            entities.CreateEntity(ResolveBombPowerupEvent{});
            break;
        case PowerupType::Swap:
            entities.CreateEntity(ResolveSwapPowerupEvent{});
            break;
        case PowerupType::ColorBomb:
            entities.CreateEntity(ResolveColorBombPowerupEvent{});
            break;
        default:
            // A value without a request event of its own is disarmed again, since no system would
            // act on it.
            session->Powerup = {};
    }
}

void PowerupResolutionSystem::Disarm(LevelSession& session) {
    session.Powerup = {};
}

// A tool that was cancelled or switched keeps its request: it acts again once it is armed again.
void PowerupResolutionSystem::OnUpdate() {
    // Requests are taken even while another tool is armed, and the flag is only set here, never
    // cleared.
    if (TakeRequests()) isResolvingPowerup = true;
    if (!isResolvingPowerup) return;
    LevelSession* session = LevelSession::Of(GetWorld());
    // Acting stays true from BeginUse to the end of the use, so a second touch cannot start
    // another use while a delayed step is pending.
    if (!session || session->Powerup.Armed != tool || session->Powerup.Acting) return;
    platform::Guard(Name(), [&] { ResolvePowerup(*session); });
}

bool PowerupResolutionSystem::TouchDownOnBoard(const LevelSession& session) const {
    const platform::Input& input = *platform::Engine::Current().input;
    if (!input.TouchDown() || input.OverUi()) return false;
    const TurnState& turn = session.Turn;
    return !turn.InputLocked && !turn.DialogOpen && !session.IsOver() && IsTurnSettled(GetWorld());
}

GameObject* PowerupResolutionSystem::Pick(const LevelSession& session, std::string_view layer) {
    platform::Camera* camera = session.Scene.Camera ? session.Scene.Camera : platform::Camera::Main();
    if (!camera) return nullptr;
    const platform::Vec2 point = camera->ScreenToWorld(platform::Engine::Current().input->TouchPosition());
    // Only the first collider reported counts, even if several overlap the point.
    if (platform::Physics2D::OverlapPoint(camera->Object().GetScene(), point, layer, raycastResults) == 0)
        return nullptr;
    return &raycastResults[0]->Object();
}

int PowerupResolutionSystem::CellOf(const GameObject& visual, const BoardCells& board) const {
    const TilePosition* cell = Entities().TryGetComponentData<TilePosition>(EntityOf(visual));
    // Column and row are tested separately because a bad column can still give a valid index: on a
    // board 8 wide, column 8 of row 0 would read as column 0 of row 1.
    if (!cell || cell->X < 0 || cell->X >= board.Width || cell->Y < 0 || cell->Y >= board.Height) return -1;
    return CellIndex(cell->X, cell->Y, board.Width);
}

void PowerupResolutionSystem::BeginUse(LevelSession& session) {
    session.Powerup.Acting = true;
    session.Turn.InputLocked = true;
    SuggestionHint::Remove();
}

void PowerupResolutionSystem::After(LevelSession& session, float seconds, std::function<void()> step) {
    useTimer.Kill();
    // The step is kept in a member so the timer's callback captures only this. The callback
    // empties the member before it calls the step, so a step may itself use After to queue the
    // next one.
    pendingStep = std::move(step);
    useTimer = platform::Engine::Current().tweens->Delay(seconds, [this] {
        // Runs between frames, outside any system update, so it contains its own failures.
        platform::Guard(Name(), [this] { std::exchange(pendingStep, nullptr)(); });
    });
    session.Bind(useTimer);
}

bool PowerupResolutionSystem::HandOnBoosters(LevelSession& session, std::vector<int>& cells) {
    auto& entities = Entities();
    const BoardCells& board = session.Board;
    Entity first;
    // With cells 3, 7 and 12 and boosters on 7 and 12, the booster on 7 is armed, the one on 12 is
    // queued and only 3 stays in the list. Indexes outside the board stay in it too.
    std::erase_if(cells, [&](int idx) {
        if (idx < 0 || size_t(idx) >= board.TileEntities.size()) return false;
        const Entity e = board.TileEntities[size_t(idx)];
        if (!entities.Exists(e) || !entities.HasComponent<BoosterData>(e)) return false;
        if (first.IsNull()) {
            first = e;
            entities.AddComponentData(e, PendingBoosterData{});
        } else {
            session.Turn.PendingBoosterTiles.push_back(e);
        }
        return true;
    });
    // As for a chain's boosters: the turn is not over until the last blast selects nothing.
    if (!first.IsNull()) session.Turn.IsBoosterExploding = true;
    return !first.IsNull();
}

GameObject* PowerupResolutionSystem::ShowEffect(const LevelSession& session,
                                                const platform::ObjectTemplate& (ParticlePools::*look)()
                                                    const,
                                                platform::Vec3 at) {
    // Removed before the checks, so an earlier effect goes even when no new one can be shown.
    RemoveEffect();
    platform::Camera* camera = session.Scene.Camera;
    const ParticlePools* pools = session.Scene.Particles;
    if (!camera || !pools || !(pools->*look)()) return nullptr;
    effect = &(pools->*look)().Instantiate(camera->Object().GetScene());
    effect->GetTransform().SetPosition(at);
    return effect;
}

void PowerupResolutionSystem::RemoveEffect() {
    if (effect) GameObject::Destroy(*effect);
    effect = nullptr;
}

void PowerupResolutionSystem::DestroyCells(LevelSession& session, std::vector<int>& cells) {
    // Must come before DestroyTiles, which would otherwise be given the boosters' cells as well.
    const bool boosterArmed = HandOnBoosters(session, cells);
    BoardCells& board = session.Board;
    TileUtils::DestroyTiles(cells, board.TileEntities, board.TileGos, board.Slots, session.Scene.Particles,
                            board.Width, board.Height, false);
    if (boosterArmed) Entities().CreateEntity(ResolveBoostersData{});
    OnResolvedPowerup(session);
}

void PowerupResolutionSystem::OnResolvedPowerup(LevelSession& session) {
    RemoveEffect();
    auto& entities = Entities();
    entities.CreateEntity(ApplyGravityData{0, 0, MoveDirection::Vertical});
    entities.CreateEntity(CheckGravityTag{});
    // The next use needs a new request from Arm. InputLocked is left set, as the board opens only
    // after the settle.
    isResolvingPowerup = false;
    SuggestionHint::Remove();
    Disarm(session);
}

void PowerupResolutionSystem::Play(const char* sound) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play(sound);
}

}  // namespace chainfall
