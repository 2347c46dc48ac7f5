#pragma once

#include <cstdint>
#include <vector>

#include "platform/ecs/entity.h"
#include "platform/ecs/system_base.h"
#include "systems/suggestion_hint.h"

namespace chainfall::platform {
class EntityCommandBuffer;
class EntityManager;
}  // namespace chainfall::platform

namespace chainfall {

struct BoardCells;
class LevelSession;
class PlayerInputSystem;

// The board read into plain arrays once per search, inside a one-cell frame of "no tile" so a
// flood needs no bounds tests and no division. Sized to the board once: a warmed-up search
// allocates nothing.
struct PossibleMoveScratch {
    static constexpr int8_t kNoColour = -1;

    int width = 0;
    int height = 0;
    int stride = 0;       // width + 2
    int offsets[8] = {};  // up, down, left, right, then the four diagonals
    // By framed cell:
    std::vector<int8_t> colour;      // the tile's colour, kNoColour without TileData
    std::vector<uint8_t> canStart;   // a group may be looked for from here (no hole, no blocker)
    std::vector<int32_t> cellIndex;  // its board cell index, -1 on the frame
    std::vector<uint32_t> visited;   // stamp of the flood that last reached it
    std::vector<uint32_t> explored;  // stamp of the search that measured its group
    // The flood in progress, in the order its cells were reached:
    std::vector<int32_t> queue;  // framed cells
    std::vector<int32_t> group;  // the same cells by board index
    uint32_t floodStamp = 0;
    uint32_t searchStamp = 0;

    void Prepare(int boardWidth, int boardHeight);
    int Framed(int x, int y) const { return (y + 1) * stride + x + 1; }
    // False for a tile that is a group of one.
    bool HasSameColourNeighbour(int cell) const {
        for (const int offset : offsets)
            if (colour[size_t(cell + offset)] == colour[size_t(cell)]) return true;
        return false;
    }
    uint32_t NextFlood();
};

// One search over the board, built by PossibleMoveSystem for each check. It reads the cell table
// and the tile components, and writes the hint cells and the reshuffle count of the session.
struct PossibleMoveJob {
    LevelSession* Session = nullptr;
    platform::EntityCommandBuffer* Ecb = nullptr;
    const std::vector<platform::Entity>* Tiles = nullptr;
    int Width = 0;
    int Height = 0;
    platform::EntityManager* Entities = nullptr;  // read only: HoleSlotData, BlockerData, TileData
    PossibleMoveScratch* Scratch = nullptr;

    bool HintDue = false;  // a move was found and its hint is to be armed

    void Execute();
    // Size of the same-colour group of startIdx (8 directions); possibleMove gets its cells in
    // the order they were reached. 0 when the start holds no colour tile. Reads the board as the
    // last Execute left it in the scratch.
    int CheckTile(int startIdx, std::vector<int32_t>& possibleMove);

private:
    void ReadBoard();
    bool WorthFlooding(int framedCell) const;
    int Flood(int framedStart, std::vector<int32_t>& possibleMove);
    void OnMoveFound(const std::vector<int32_t>& group);
};

// Looks for a possible chain when a turn ends (and once the board is first built). A move found
// arms the idle hint; none found asks SwapAllTileSystem for a reshuffle. Once the reshuffles
// have given up, it offers the restart instead of searching.
class PossibleMoveSystem final : public platform::SystemBase {
public:
    void FindPossibleMove();
    SuggestionHint& Hint() { return hint; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void DestroyCheckTags();
    void ArmHint(LevelSession& session);
    void OnHintDue();

    PossibleMoveScratch scratch;
    SuggestionHint hint;
};

}  // namespace chainfall
