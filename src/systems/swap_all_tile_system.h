#pragma once

#include <vector>

#include "platform/ecs/entity.h"
#include "platform/ecs/system_base.h"
#include "platform/scene/math.h"
#include "platform/tween/tween.h"

namespace chainfall::platform {
class GameObject;
}

namespace chainfall {

struct BoardCells;
class LevelSession;

// Reshuffles a board without a possible move: the player is told, and 2 s later the colour tiles
// trade places in random pairs and the search runs again. Three reshuffles in a row that find
// nothing end it: the board is declared stuck and the restart is offered.
class SwapAllTileSystem final : public platform::SystemBase {
public:
    static constexpr float MoveTime = 0.3f;  // each tile's trip to its partner's cell

    void Swap();
    // Trades the cells of two entities (TilePosition, WorldPosition) and their table entries.
    void SwapEntity(std::vector<platform::Entity>& tiles, int fromIdx, int toIdx);
    void MoveAnimation(platform::GameObject* tileGo, platform::Vec3 endPos);
    // The pending reshuffle after the notice (empty when none is announced).
    platform::Sequence PendingShuffle() const { return shuffleTimer; }
    // The shuffled tiles are still on their way to their new cells.
    bool IsLanding() const { return landing.IsActive(); }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool DestroySwapEvents();
    void Announce(LevelSession& session);
    void OnShuffleDue();
    void OnShuffleLanded(bool mustFall);
    bool LeftTilesToFall();
    void SwapPair(BoardCells& board, int fromIdx, int toIdx);
    BoardCells* Board();

    std::vector<int> candidates;
    std::vector<int> order;
    std::vector<bool> taken;
    platform::Sequence shuffleTimer;
    platform::Sequence landing;
};

}  // namespace chainfall
