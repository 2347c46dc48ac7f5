#pragma once

#include <vector>

#include "platform/scene/math.h"
#include "platform/tween/tween.h"

namespace chainfall::platform {
class EntityManager;
class GameObject;
}  // namespace chainfall::platform

namespace chainfall {

class LevelSession;
class ParticlePools;
class PlayerInputSystem;
class Tile;

// Small: the 8 cells around the knife (7+ tiles). Large: those and the 8 cells two steps away
// in the eight directions (10+ tiles).
enum class KnifeSize { Small, Large };

// The bonus of a very long chain: a knife placed on the chain's last tile that, a moment later,
// cuts the cells around it. The cells are fixed when the knife is placed; the cut hits whatever
// stands in them by then (the chain's fall runs meanwhile). Boosters in the cut are armed or
// queued instead of cut, and the cut finishes the turn, which is when its move is counted.
class KnifeBooster {
public:
    static constexpr float FiringDelay = 0.3f;  // from the cut to its firing request

    // Cells cut by a knife at (x, y), in pattern order: on the board, not spared, each once.
    static std::vector<int> CutCells(KnifeSize size, int x, int y, int width, int height,
                                     const std::vector<int>& spared);
    static void AddTileToDestroyIfValid(int x, int y, std::vector<int>& tiles,
                                        const std::vector<int>& tilesRemove, int width, int height);

    // Marks the turn as cutting and, when the tile stands in a cell, shows the knife and starts
    // its wait, which dies with the session. The cut spares the cells in `tilesDontDestroy`.
    static void Start(KnifeSize size, Tile& tile, const std::vector<int>& tilesDontDestroy,
                      PlayerInputSystem& input, LevelSession& session, ParticlePools* pools);

    // Knives are made by Start(); public for std::make_shared.
    KnifeBooster(KnifeSize size, PlayerInputSystem& input, LevelSession& session, ParticlePools* pools)
        : size(size), input(input), session(session), pools(pools) {}

private:
    float Delay() const;
    // Shows the knife and starts `seg`, its wait before the cut.
    void StartSweep(platform::GameObject& tile, platform::Vec3 at);
    std::vector<platform::Vec3> CutPath(platform::Vec3 at) const;
    void Cut();
    // A streak across every cell the cut hits, so the cut reads as one.
    void ShowSlashes() const;
    void SpareBoosters(platform::EntityManager& entities);
    bool TurnHasBoosterToFire(platform::EntityManager& entities) const;
    void RaiseFiringRequest();

    KnifeSize size;
    PlayerInputSystem& input;
    LevelSession& session;
    ParticlePools* pools;
    std::vector<int> tilesToDestroy;
    std::vector<int> idBoosters;
    int width = 0;
    int height = 0;
    platform::Vec3 centre;  // the knife's cell, where the sweep ends
    platform::Sequence seg;
    platform::GameObject* go = nullptr;
};

}  // namespace chainfall
