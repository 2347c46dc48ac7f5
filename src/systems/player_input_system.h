#pragma once

#include <string>
#include <vector>

#include "board/board_data.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/system_base.h"
#include "platform/scene/math.h"
#include "platform/scene/physics2d.h"

namespace chainfall::platform {
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace chainfall::platform

namespace chainfall {

struct BoardCells;
class LevelSession;
struct ChainSelection;
class ObjectPool;
class ParticlePools;
class Tile;

// Turns one touch gesture into a chain: press on a colour tile, drag through neighbours of its
// colour (8 directions; back onto the second-to-last tile undoes a step), lift the finger. A
// released chain of three or more is destroyed and starts the turn; a shorter one costs nothing.
// Board input is open while the level session's turn leaves it open and no powerup tool is armed.
class PlayerInputSystem final : public platform::SystemBase {
public:
    static inline const std::string Pressed{"Pressed"};
    static inline const std::string Idle{"Idle"};
    static constexpr const char* tileLayer = "Tile";

    // Level start: forgets everything of the previous attempt (its visuals are gone). The
    // selection line and sparkles come from the session's effect pools.
    void Initialize();

    bool IsDraggingInput() const { return isDraggingInput; }
    // The board takes a touch: moves are left, the level goes on, no dialog is over it and the
    // turn has opened input. (An armed powerup takes the touch for itself, on the board.)
    static bool TakesTouches(const LevelSession& session);

    // The chain as linked so far, and the direction of the latest step forward.
    const std::vector<platform::GameObject*>& SelectedTiles() const;
    MoveDirection LastMoveDirection() const { return lastMoveDirection; }

    void OnTouchDown();
    void OnTouchDrag();
    void OnTouchUp();

    // Is the tile beside (or on) the chain's last tile, in 8 directions?
    bool IsNeighbour(const platform::GameObject& tile);
    bool IsNeighbour(platform::Entity a, platform::Entity b);
    int GetX(const platform::GameObject& tile);
    int GetY(const platform::GameObject& tile);
    // Direction of a step between two cells. Only the horizontal sense tells the diagonals apart:
    // a diagonal step to the left is DiagonalRight, one to the right DiagonalLeft.
    static MoveDirection StepDirection(TilePosition from, TilePosition to);

    void CreateLineSegment(platform::Vec3 start, platform::Vec3 end, ColorTileType color);
    void CreateSelectSegment(platform::Vec3 position, ColorTileType color);
    // Greys every plain tile not connected to `entity` through tiles of `color`.
    void CreatePathHighlight(platform::Entity entity, ColorTileType color);
    void RemoveDarkFruits();
    void DestroySelectionLine();
    void DestroySelectionEffect();

    // The booster the chain as it stands would earn, and its preview on the chain's last tile.
    BoosterType GetBoosterType();
    void CreateBoosterDirection();
    void RemoveBoosterLines();
    // Cells a booster of the chain will clear (what a knife leaves to it).
    std::vector<int> GetIndexResolveBooster(platform::Entity booster, BoosterType type);

    // Finishes a turn whose move was held back (a knife cut, a powerup).
    void OnResolvedPowerup();
    // Continue after running out of moves: drops the chain and its visuals, opens input.
    void OnGameRestarted();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    platform::GameObject* PickTile(platform::Vec2 screenPoint);
    // The same pick from the drag's snapshot of the tiles' colliders, taken when it is stale.
    platform::GameObject* PickDragTile(platform::Vec2 screenPoint);
    platform::GameObject* TileHit(int hits);
    // One drag step onto `tile`; false when the tile cannot join (another colour, not beside).
    bool DragOnto(platform::GameObject& tile);
    // The drag steps along the straight way from `from` to `to` (screen points), one per tile.
    void DragAlong(platform::Vec2 from, platform::Vec2 to, platform::GameObject*& last, bool& moved);
    float SamplePixels();
    BoardCells* Board();
    LevelSession& Session();
    ChainSelection& Chain();
    ParticlePools* Particles();
    ObjectPool* LinePool();
    ObjectPool* SelectPool();
    void StepBack();
    void StepForward(platform::GameObject& tile);
    struct ReleasedChain {
        std::vector<int> toDestroy;  // plain tiles, in chain order
        std::vector<int> spared;     // cells the chain's boosters will clear
        int processed = 0;           // tiles still on the board, boosters included
        int matchIndex = 0;
    };
    void DestroyChain();
    const ReleasedChain& ArmChain(const BoardCells& board);
    bool StartKnife(int chainLength, const std::vector<int>& spared);
    void DropSelection();
    void ResetSelectionPools();
    void TintReachable(platform::Entity entity, ColorTileType color, const BoardCells& board);

    // Reused from press to press and release to release, so a turn does not allocate.
    ReleasedChain released;
    std::vector<bool> reachVisited;
    std::vector<int> reachQueue;
    std::vector<int> neighbours;

    platform::Collider2D* raycastResults[platform::Physics2D::kMaxHits] = {};
    platform::ColliderSnapshot dragColliders;
    bool dragCollidersFresh = false;
    bool isDraggingInput = false;
    ColorTileType selectedType = ColorTileType::Color1;
    platform::Vec3 lastSegmentPos;
    MoveDirection lastMoveDirection = MoveDirection::Horizontal;
};

}  // namespace chainfall
