#pragma once

#include <cstdint>
#include <vector>

#include "board/board_enums.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/system_base.h"
#include "systems/suggestion_hint.h"

namespace chainfall::platform {
class EntityCommandBuffer;
class EntityManager;
}  // namespace chainfall::platform

namespace chainfall {

class LevelCreationSystem;
class PlayerInputSystem;

// Buffers one search reuses, sized to the board once: a warmed-up search allocates nothing.
struct PossibleMoveScratch {
    static constexpr int8_t kNoColour = -1;

    std::vector<int8_t> colour;      // colour of the cell's tile, kNoColour without TileData
    std::vector<uint8_t> canStart;   // a group may be looked for from here (no hole, no blocker)
    std::vector<uint32_t> visited;   // flood stamp of the cell's last visit
    std::vector<uint32_t> explored;  // search stamp: the cell belongs to a group already measured
    std::vector<int32_t> group;
    uint32_t floodStamp = 0;
    uint32_t searchStamp = 0;

    void Prepare(size_t cells);
    uint32_t NextFlood();
};

// One search over the board, built by PossibleMoveSystem for each check. It reads the cell table
// and the tile components, and writes the hint state and the reshuffle count of GameState.
struct PossibleMoveJob {
    platform::EntityCommandBuffer* Ecb = nullptr;
    const std::vector<platform::Entity>* Tiles = nullptr;
    int Width = 0;
    int Height = 0;
    platform::EntityManager* Entities = nullptr;  // read only: HoleSlotData, BlockerData, TileData
    PossibleMoveScratch* Scratch = nullptr;

    bool HintDue = false;  // a move was found and its hint is to be armed

    void Execute();
    // Size of the same-colour group of startIdx (8 directions); possibleMove gets its cells in
    // the order they were reached. 0 when the start holds no colour tile.
    int CheckTile(int startIdx, std::vector<int32_t>& possibleMove);

private:
    void ReadBoard();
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
    void ArmHint();
    void OnHintDue();
    LevelCreationSystem* Board();
    PlayerInputSystem* Input();

    PossibleMoveScratch scratch;
    SuggestionHint hint;
    LevelCreationSystem* _levelCreationSystem = nullptr;
    PlayerInputSystem* _inputSystem = nullptr;
};

}  // namespace chainfall
