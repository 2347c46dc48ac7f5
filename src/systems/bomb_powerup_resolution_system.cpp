/*
 * Picks the touched tile, collects the block of cells around it in `targets`, and hits that list
 * once the delay has run. The cells are fixed at the touch and not worked out again when Explode
 * runs.
 */
#include "systems/bomb_powerup_resolution_system.h"

#include "board/board_data.h"
#include "board/gameplay_constants.h"
#include "board/grid.h"
#include "board/level_session.h"
#include "pieces/tile.h"
#include "platform/scene/game_object.h"
#include "pools/particle_pools.h"

namespace chainfall {

namespace {

struct Offset {
    int dx, dy;
};
constexpr Offset kBlock[] = {{0, 0}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 1}, {0, 1}, {1, 1}};

}  // namespace

// Column and row are tested separately because an index alone would wrap into a neighbouring row.
// On a 5 x 5 board the corner (0, 0) keeps 0, 1, 5, 6.
void BombPowerupResolutionSystem::BlockCells(int x, int y, const BoardCells& board, std::vector<int>& cells) {
    cells.clear();
    for (Offset o : kBlock) {
        const int cx = x + o.dx, cy = y + o.dy;
        if (cx >= 0 && cx < board.Width && cy >= 0 && cy < board.Height)
            cells.push_back(CellIndex(cx, cy, board.Width));
    }
}

bool BombPowerupResolutionSystem::TakeRequests() {
    return TakeRequestsOf<ResolveBombPowerupEvent>();
}

void BombPowerupResolutionSystem::ResolvePowerup(LevelSession& session) {
    // A touch that finds no tile on the board returns before BeginUse, so no use has started.
    if (!TouchDownOnBoard(session)) return;
    platform::GameObject* hit = Pick(session, tileLayer);
    if (!hit || !hit->GetComponent<Tile>()) return;
    const int idx = CellOf(*hit, session.Board);
    if (idx < 0) return;
    Play("BombUse");
    BeginUse(session);
    BlockCells(idx % session.Board.Width, idx / session.Board.Width, session.Board, targets);
    ShowEffect(session, &ParticlePools::Bomb, hit->GetTransform().Position());
    After(session, GameplayConstants::UseItemBombDelay, [this, &session] { Explode(session); });
}

void BombPowerupResolutionSystem::Explode(LevelSession& session) {
    DestroyCells(session, targets);
}

}  // namespace chainfall
