#pragma once

// A headless board as the in-level screen makes it: the board camera, the tile and effect pools,
// a level session for the record and the board built by LevelCreationSystem, with either the
// whole schedule or only the systems a test adds. Cells are addressed as (x, y).

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "board/grid.h"
#include "board/level_data.h"
#include "board/level_session.h"
#include "platform/ecs/world.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "pools/board_pools_setup.h"
#include "pools/particle_pools.h"
#include "pools/tile_pools.h"
#include "systems/board_framing.h"
#include "systems/collectible_landing_system.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/schedule.h"
#include "systems/turn_settled.h"

namespace chainfall::testing {

using CellList = std::vector<std::pair<int, int>>;

// A goal no test board reaches, so that the end of a settle never judges the level won.
inline LevelGoalData UnreachableGoal() {
    LevelGoalData goal;
    goal.Type = GoalType::CollectScores;
    goal.Amount = 1000000;
    return goal;
}

class BoardKit {
public:
    enum class Schedule { Full, Chosen };

    explicit BoardKit(Schedule schedule = Schedule::Full)
        : world(rt.GetWorld()),
          camera(CreateBoardCamera(rt.CurrentScene())),
          pools(CreateTilePools(rt.CurrentScene())),
          particles(CreateParticlePools(rt.CurrentScene())) {
        if (schedule == Schedule::Full) AddBoardSystems(world);
    }

    // The level start: pools, the session and the board. Each harness then initializes and
    // switches on the systems it needs, as the in-level screen would. The landing of
    // collectibles is always on where it is in the schedule.
    void Build(const LevelData& record, int extraMoves = 0) {
        pools.Initialize(record);
        particles.Initialize();
        LevelSession& session = LevelSession::Start(world, record, extraMoves);
        session.Scene = {&pools, &particles, &camera};
        session.Goals.Initialize(record.Goals, pools.RandomizedColors());
        LevelCreation().Initialize();
        LevelCreation().CreateLevel(record);
        if (auto* landing = world.GetSystem<CollectibleLandingSystem>()) landing->Initialize();
    }
    template <class... S>
    void Enable() {
        (void(System<S>().Enabled = true), ...);
    }

    template <class S>
    S& System() {
        S* s = world.GetSystem<S>();
        if (!s) throw std::logic_error("system missing from the schedule");
        return *s;
    }
    template <class S>
    S& Add(platform::SystemPass pass, const char* name) {
        return world.AddSystem<S>(pass, name);
    }
    LevelCreationSystem& LevelCreation() { return System<LevelCreationSystem>(); }
    PlayerInputSystem& Input() { return System<PlayerInputSystem>(); }
    platform::EntityManager& Entities() { return world.Entities(); }
    LevelSession& Session() {
        LevelSession* session = LevelSession::Of(world);
        if (!session) throw std::logic_error("no level session");
        return *session;
    }
    BoardCells& Cells() { return Session().Board; }
    TurnState& Turn() { return Session().Turn; }

    // ---- cells ----
    int Index(int x, int y) { return CellIndex(x, y, Cells().Width); }
    platform::Entity At(int x, int y) { return Cells().TileEntities[size_t(Index(x, y))]; }
    platform::GameObject* VisualAt(int x, int y) { return Cells().TileGos[size_t(Index(x, y))]; }
    platform::GameObject* SlotAt(int x, int y) { return Cells().Slots[size_t(Index(x, y))]; }
    platform::Vec3 CellCentre(int x, int y) { return Cells().TilePositions[size_t(Index(x, y))]; }
    platform::Vec2 ScreenPoint(int x, int y) { return camera.WorldToScreen(CellCentre(x, y)); }
    template <class C>
    bool Has(int x, int y) {
        return Entities().HasComponent<C>(At(x, y));
    }
    template <class C>
    C Get(int x, int y) {
        return Entities().GetComponentData<C>(At(x, y));
    }
    template <class C>
    size_t Count() {
        return Entities().Count<C>();
    }

    // ---- touches, one frame each ----
    void Press(int x, int y) {
        rt.GetInput().Press(ScreenPoint(x, y));
        rt.Step();
    }
    void DragTo(int x, int y) {
        rt.GetInput().MoveTo(ScreenPoint(x, y));
        rt.Step();
    }
    void Release() {
        rt.GetInput().Release();
        rt.Step();
    }
    void Swipe(const CellList& cells) {
        Press(cells.front().first, cells.front().second);
        for (size_t i = 1; i < cells.size(); ++i) DragTo(cells[i].first, cells[i].second);
        Release();
    }

    // ---- time ----
    // What a released chain leaves: one gravity request, one turn-end tag and one move.
    void EndMove(int matchSize = 0, int matchIndex = 0) {
        Turn().InputLocked = true;
        Entities().CreateEntity(ApplyGravityData{matchSize, matchIndex, MoveDirection::Horizontal});
        Entities().CreateEntity(CheckGravityTag{});
        Entities().CreateEntity(MatchHappenedEvent{});
    }
    // Nothing of the turn is left, board input is open and no tween runs.
    bool Quiet() { return IsTurnSettled(world) && !Turn().InputLocked && rt.Tweens().ActiveCount() == 0; }
    // Runs frames until the board is quiet, at most `seconds`.
    bool Settle(float seconds = 20) {
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            rt.Step();
            if (Quiet()) return true;
        }
        return false;
    }
    void RunSeconds(float seconds) { rt.RunSeconds(seconds); }
    void Frames(int count) { rt.RunFrames(count); }
    static int FramesOf(float seconds) { return int(seconds * 60 + 0.5f); }

    platform::Runtime rt{std::make_unique<platform::HeadlessBackend>(), {}};
    platform::World& world;
    platform::Camera& camera;
    TilePools& pools;
    ParticlePools& particles;
};

}  // namespace chainfall::testing
