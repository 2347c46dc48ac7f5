#include "systems/knife_booster.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <numbers>
#include <string>

#include "board/board_data.h"
#include "board/gameplay_constants.h"
#include "board/grid.h"
#include "board/level_session.h"
#include "pieces/tile.h"
#include "platform/ecs/world.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/guard.h"
#include "platform/scene/game_object.h"
#include "platform/services/log.h"
#include "platform/tween/tween_manager.h"
#include "pools/object_pool.h"
#include "pools/particle_pools.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/tile_utils.h"

namespace chainfall {

using platform::Entity;
using platform::Vec3;

namespace {

struct Offset {
    int dx, dy;
};

// Row 0 is the top: dy -1 is the row above. The knife's own cell is never cut, and the large
// knife leaves out the knight's-move cells (x +- 1, y +- 2) and (x +- 2, y +- 1).
constexpr Offset kSmallPattern[] = {{-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 1}, {0, 1}, {1, 1}};
constexpr Offset kOuterPattern[] = {{-2, 0}, {2, 0}, {-2, -2}, {0, -2}, {2, -2}, {-2, 2}, {0, 2}, {2, 2}};

bool Contains(const std::vector<int>& cells, int idx) {
    return std::find(cells.begin(), cells.end(), idx) != cells.end();
}

platform::EntityManager& ActiveEntities() {
    return platform::Engine::Current().world->Entities();
}

// Clockwise from straight up, nearer cells first.
float SweepAngle(Vec3 from, Vec3 to) {
    const float angle = std::atan2(to.x - from.x, to.y - from.y);
    return angle < 0 ? angle + 2 * std::numbers::pi_v<float> : angle;
}

}  // namespace

std::vector<int> KnifeBooster::CutCells(KnifeSize size, int x, int y, int width, int height,
                                        const std::vector<int>& spared) {
    std::vector<int> cells;
    cells.reserve(16);
    for (Offset o : kSmallPattern) AddTileToDestroyIfValid(x + o.dx, y + o.dy, cells, spared, width, height);
    if (size == KnifeSize::Large)
        for (Offset o : kOuterPattern)
            AddTileToDestroyIfValid(x + o.dx, y + o.dy, cells, spared, width, height);
    return cells;
}

void KnifeBooster::AddTileToDestroyIfValid(int x, int y, std::vector<int>& tiles,
                                           const std::vector<int>& tilesRemove, int width, int height) {
    if (!InBoard(x, y, width, height)) return;
    const int idx = CellIndex(x, y, width);
    if (!Contains(tilesRemove, idx) && !Contains(tiles, idx)) tiles.push_back(idx);
}

// The knife owns itself through its timed step: it lives until its cut has run, or dies
// uncut with the level's scene.
void KnifeBooster::Start(KnifeSize size, Tile& tile, const std::vector<int>& tilesDontDestroy,
                         PlayerInputSystem& input, LevelSession& session, ParticlePools* pools) {
    session.Turn.IsKnifeCutting = true;
    platform::Log::Info(size == KnifeSize::Small ? "create knife 1" : "create knife 2");
    const TilePosition* cell = ActiveEntities().TryGetComponentData<TilePosition>(tile.GetEntity());
    if (!cell) return;  // IsKnifeCutting stays set until another knife cuts
    const BoardCells& board = session.Board;
    auto knife = std::make_shared<KnifeBooster>(size, input, session, pools);
    knife->width = board.Width;
    knife->height = board.Height;
    knife->tilesToDestroy = CutCells(size, cell->X, cell->Y, board.Width, board.Height, tilesDontDestroy);
    knife->StartSweep(tile.Object(), tile.GetTransform().Position());
    knife->seg.AppendCallback([knife] { knife->Cut(); });
    session.Bind(knife->seg);
}

float KnifeBooster::Delay() const {
    return size == KnifeSize::Small ? GameplayConstants::BoosterKnife1Delay
                                    : GameplayConstants::BoosterKnife2Delay;
}

// The wait is the knife's sweep round the cells it is about to cut, back to its tile's cell; it
// dies with the knife (and so with the level's scene).
void KnifeBooster::StartSweep(platform::GameObject& tile, Vec3 at) {
    platform::TweenManager& tweens = *platform::Engine::Current().tweens;
    seg = tweens.CreateSequence();
    const platform::ObjectTemplate* look =
        pools ? &(size == KnifeSize::Small ? pools->Knife1() : pools->Knife2()) : nullptr;
    if (!look || !*look) {
        seg.AppendInterval(Delay());
        return;
    }
    centre = at;
    go = &look->Instantiate(tile.GetScene());
    auto& transform = go->GetTransform();
    transform.SetPosition(at);
    transform.LocalRotation = 0;
    transform.LocalScale = size == KnifeSize::Small ? Vec3{0.9f, 0.9f, 0} : Vec3{1.2f, 1.2f, 0};
    seg.Append(tweens.MovePath(transform, CutPath(at), Delay())).SetTarget(go);
}

std::vector<Vec3> KnifeBooster::CutPath(Vec3 at) const {
    std::vector<Vec3> path;
    const BoardCells& board = session.Board;
    for (int idx : tilesToDestroy)
        if (size_t(idx) < board.TilePositions.size()) path.push_back(board.TilePositions[size_t(idx)]);
    std::stable_sort(path.begin(), path.end(), [at](Vec3 a, Vec3 b) {
        const float angleA = SweepAngle(at, a);
        const float angleB = SweepAngle(at, b);
        return angleA != angleB ? angleA < angleB : (a - at).Length() < (b - at).Length();
    });
    path.push_back(at);
    return path;
}

// Runs from a timed step, outside any system update, so it contains its own failures.
void KnifeBooster::Cut() {
    platform::Guard("KnifeBooster: cut failed", [&] {
        TurnState& turn = session.Turn;
        BoardCells& board = session.Board;
        turn.IsKnifeCutting = false;
        platform::EntityManager& entities = ActiveEntities();
        SpareBoosters(entities);
        ShowSlashes();
        if (!tilesToDestroy.empty())
            TileUtils::DestroyTiles(tilesToDestroy, board.TileEntities, board.TileGos, board.Slots, pools,
                                    width, height, false);
        // The release set the turn's booster flag for the knife. With no booster in the chain or
        // the cut, no blast would ever clear it, and the turn could never end.
        if (!TurnHasBoosterToFire(entities)) turn.IsBoosterExploding = false;
        if (turn.IsBoosterExploding)
            RaiseFiringRequest();
        else
            turn.InputLocked = false;
        if (go) platform::GameObject::Destroy(*go);
        go = nullptr;
        input.OnResolvedPowerup();
    });
}

// Each streak lies across the line from the knife to its cell, as the sweeping blade cuts it.
void KnifeBooster::ShowSlashes() const {
    ObjectPool* slashes = pools ? pools->KnifeSlashPool() : nullptr;
    if (!slashes) return;
    const BoardCells& board = session.Board;
    for (int idx : tilesToDestroy) {
        if (size_t(idx) >= board.TilePositions.size()) continue;
        const Vec3 at = board.TilePositions[size_t(idx)];
        auto& transform = slashes->GetObject().GetTransform();
        transform.SetPosition({at.x, at.y, at.z});
        transform.LocalRotation =
            std::atan2(at.y - centre.y, at.x - centre.x) * 180 / std::numbers::pi_v<float>;
    }
}

// A booster in the cut fires instead of being cut: the first one found is armed, the later
// ones wait at the end of the line. One that a blast during the wait already put in line is
// armed or left in its place, never lined up twice: twice in line, it would take itself as the
// next booster when it fires, and the turn could never end.
void KnifeBooster::SpareBoosters(platform::EntityManager& entities) {
    const BoardCells& board = session.Board;
    std::vector<Entity>& waiting = session.Turn.PendingBoosterTiles;
    for (int idx : tilesToDestroy) {
        if (idx < 0 || size_t(idx) >= board.TileEntities.size()) continue;
        const Entity e = board.TileEntities[size_t(idx)];
        if (!entities.HasComponent<BoosterData>(e)) continue;
        platform::Log::Info("Booster data " + std::to_string(idx));
        const bool first = idBoosters.empty();
        idBoosters.push_back(idx);
        const auto inLine = std::find(waiting.begin(), waiting.end(), e);
        if (first) {
            if (inLine != waiting.end()) waiting.erase(inLine);
            if (!entities.HasComponent<PendingBoosterData>(e))
                entities.AddComponentData(e, PendingBoosterData{});
        } else if (inLine == waiting.end() && !entities.HasComponent<PendingBoosterData>(e)) {
            waiting.push_back(e);
        }
    }
    std::erase_if(tilesToDestroy, [this](int idx) { return Contains(idBoosters, idx); });
}

bool KnifeBooster::TurnHasBoosterToFire(platform::EntityManager& entities) const {
    const TurnState& turn = session.Turn;
    return !idBoosters.empty() || entities.Any<PendingBoosterData>() || !turn.PendingBoosterTiles.empty() ||
           turn.IsBoosterChainResolving || turn.IsBoosting;
}

void KnifeBooster::RaiseFiringRequest() {
    LevelSession* attempt = &session;
    platform::Sequence request = platform::Engine::Current().tweens->Delay(FiringDelay, [attempt] {
        ActiveEntities().CreateEntity(ResolveBoostersData{});
        attempt->Turn.InputLocked = false;
    });
    session.Bind(request);
}

}  // namespace chainfall
