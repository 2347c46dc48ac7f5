/*
 * Looks for broken states in a running level and reports each as a sentence, changing nothing on
 * the board. Frame holds the checks that must pass even while pieces move; AtRest runs Frame first
 * and then adds checks that only make sense once the board is still. The helpers append to one
 * shared fault list, so a single call can report several faults. The last score seen is kept
 * between calls, so one SoakChecks object should follow one play from its start.
 */
#include "tools/soak_checks.h"

#include <cmath>
#include <unordered_map>

#include "board/board_data.h"
#include "board/level_session.h"
#include "pieces/tile.h"
#include "platform/ecs/world.h"
#include "platform/scene/game_object.h"

namespace chainfall {
namespace {

// Cells are stored row by row: on a board 7 wide, index 17 gives 17 % 7 = 3 and 17 / 7 = 2, so
// "(3,2)".
std::string CellName(int idx, int width) {
    return "(" + std::to_string(idx % width) + "," + std::to_string(idx / width) + ")";
}

void CheckCells(const BoardCells& board, platform::EntityManager& entities,
                std::vector<std::string>& faults) {
    // The loop below indexes both lists up to this count, so a size mismatch is reported and ends
    // the check before any cell is read.
    const int cells = board.Width * board.Height;
    if (int(board.TileEntities.size()) != cells || int(board.TileGos.size()) != cells) {
        faults.push_back("the board's cell lists do not match its size");
        return;
    }
    std::unordered_map<int32_t, int> cellOf;
    for (int idx = 0; idx < cells; ++idx) {
        const platform::Entity e = board.TileEntities[size_t(idx)];
        if (e.IsNull()) continue;
        const std::string at = CellName(idx, board.Width);
        if (!entities.Exists(e)) {
            faults.push_back("cell " + at + " holds an object that no longer exists");
            continue;
        }
        // emplace keeps the first cell recorded for an object, so a third cell holding it is
        // reported against the first one, not the second.
        if (auto [it, added] = cellOf.emplace(e.Index, idx); !added)
            faults.push_back("one object stands in cells " + CellName(it->second, board.Width) + " and " +
                             at);
        const TilePosition* pos = entities.TryGetComponentData<TilePosition>(e);
        if (pos && (pos->X != idx % board.Width || pos->Y != idx / board.Width))
            faults.push_back("the object in cell " + at + " thinks it is in (" + std::to_string(pos->X) +
                             "," + std::to_string(pos->Y) + ")");
        // Only tiles and collectibles must have a visual; another object in a cell may lack one
        // without a fault.
        const bool piece = entities.HasComponent<TileData>(e) || entities.HasComponent<CollectibleData>(e);
        if (piece && !board.TileGos[size_t(idx)])
            faults.push_back("the piece in cell " + at + " has no visual");
    }
}

// At rest every piece is drawn where it stands: a visual left elsewhere shows a tile the finger
// cannot take, and hides the cell's own.
void CheckVisualsInPlace(const BoardCells& board, platform::EntityManager& entities,
                         std::vector<std::string>& faults) {
    // Positions and visuals are read with the same index, so without a position for each visual
    // there is nothing to compare.
    if (board.TilePositions.size() != board.TileGos.size()) return;
    for (size_t idx = 0; idx < board.TileGos.size(); ++idx) {
        const platform::GameObject* visual = board.TileGos[idx];
        const platform::Entity e = board.TileEntities[idx];
        if (!visual || !(entities.HasComponent<TileData>(e) || entities.HasComponent<CollectibleData>(e)))
            continue;
        const platform::Vec3 offset = visual->GetTransform().Position() - board.TilePositions[idx];
        // Only x and y count, added together: an offset of 0.006 on both axes makes 0.012 and is a
        // fault. Depth may differ.
        if (std::abs(offset.x) + std::abs(offset.y) > 0.01f)
            faults.push_back("the piece of cell " + CellName(int(idx), board.Width) + " is drawn elsewhere");
        if (EntityOf(*visual) != e)
            faults.push_back("the visual in cell " + CellName(int(idx), board.Width) +
                             " belongs to another object");
    }
}

}  // namespace

std::vector<std::string> SoakChecks::Frame(const LevelSession& session, platform::EntityManager& entities) {
    std::vector<std::string> faults;
    CheckCells(session.Board, entities, faults);
    for (const LevelGoals::Entry& entry : session.Goals.Entries())
        if (entry.Goal.Amount() < 0)
            faults.push_back("a goal needs " + std::to_string(entry.Goal.Amount()) + ", below zero");
    if (session.MovesLeft < 0)
        faults.push_back("moves left went below zero: " + std::to_string(session.MovesLeft));
    // The first comparison is against 0. An equal score passes, since many frames award nothing.
    if (session.Score < lastScore)
        faults.push_back("the score fell from " + std::to_string(lastScore) + " to " +
                         std::to_string(session.Score));
    // Stored even after a fall, so a drop from 500 to 300 is reported once and later frames are
    // measured from 300.
    lastScore = session.Score;
    return faults;
}

// The refill fills every empty cell of a column above its first fixed object, so such a cell
// left empty at rest is a hole the player sees and nothing will fill.
std::vector<std::string> SoakChecks::AtRest(const LevelSession& session, platform::EntityManager& entities) {
    std::vector<std::string> faults = Frame(session, entities);
    const BoardCells& board = session.Board;
    // Frame has already reported this mismatch; stopping here keeps the loops below inside the
    // list.
    if (int(board.TileEntities.size()) != board.Width * board.Height) return faults;
    CheckVisualsInPlace(board, entities, faults);
    for (int x = 0; x < board.Width; ++x)
        for (int y = 0; y < board.Height; ++y) {
            const int idx = x + y * board.Width;
            const platform::Entity e = board.TileEntities[size_t(idx)];
            // Row 0 comes first, so the walk goes down the column and stops at its first blocker.
            // With one at y = 3, rows 0 to 2 are checked and a gap below it is no fault, as the
            // refill cannot reach it.
            if (entities.HasComponent<BlockerData>(e)) break;
            if (!entities.Exists(e))
                faults.push_back("cell " + CellName(idx, board.Width) +
                                 " is empty at rest, with nothing fixed above it");
        }
    return faults;
}

}  // namespace chainfall
