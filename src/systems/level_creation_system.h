#pragma once

#include <vector>

#include "board/board_data.h"
#include "board/level_data.h"
#include "board/level_session.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/system_base.h"
#include "platform/scene/math.h"
#include "platform/scene/object_template.h"
#include "platform/tween/tween.h"
#include "systems/board_framing.h"

namespace chainfall::platform {
class Camera;
class GameObject;
}  // namespace chainfall::platform

namespace chainfall {

class TilePools;
class Tile;

// Turns a level record into a live board in the level session's cells: cell entities, tile and
// floor visuals, cell positions, the board's frame and camera; announces the board 2 s later with
// a MatchEndEvent. It also owns the jelly rules that act on the finished board.
class LevelCreationSystem final : public platform::SystemBase {
public:
    static constexpr float HorizontalSpacing = 0.0f;
    static constexpr float VerticalSpacing = 0.0f;
    static constexpr float MatchEndDelay = 2.0f;  // seconds from the built board to the first move search

    // Enables the system and measures a Color1 tile of the session's pools.
    void Initialize();

    // Builds the board from `record` (kept as levelData) into the running level session.
    void CreateLevel(const LevelData& record);
    const LevelData& GetLevelData() const { return levelData; }
    // The pending "board ready" announcement (killed when the level goes away).
    platform::Sequence MatchEndSequence() const { return matchEndSequence; }

    void CreateTiles();
    platform::GameObject* CreateTile(const LevelTileData& tileData);
    void CreateSlots();
    platform::GameObject* CreateSlot(const LevelTileData& tileData, int idx);

    // Framing (board_framing.cpp).
    void CenterTilesOnScreen();
    void CreateBackground();
    // What falls into the board and what its blasts fire are seen only inside it.
    void ClipPiecesToBoard();
    void CreateMainBorderTerrain();
    void CreateArrowDown();
    void ZoomMainCamera();
    // Where this board goes on the current screen.
    BoardFrame Frame() const;

    // Jelly rules.
    void CheckJelly();
    void SpawnRandomJelly();
    void SpawnRandomJellyOnTile();
    // Orthogonal neighbours (up, down, left, right) holding a plain, uncovered colour tile.
    std::vector<int> GetNomalTileNeighbour(int idx);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void CreateLevel();
    void StartLevelFromEvent(const CreateLevelEvent& event);
    void StartMovesCounter();
    void ReleaseBoard();
    // Builds the object of one cell; false on a data fault, which stops the walk.
    bool CreateCell(int idx, int x, int y, const LevelTileData& tileData, platform::GameObject*& go);
    void RegisterCell(int idx, int x, int y, const LevelTileData& tileData, platform::GameObject& go);
    void Cover(platform::Entity e, Tile* tile, VinesCageType overlay,
               const platform::ObjectTemplate& overlayTemplate, bool holdsTile);
    void PutJelly(int idx);
    bool IsHole(int idx) const;
    LevelSession& Session();
    BoardCells& Cells() { return Session().Board; }
    TilePools& Pools();

    // World size of a colour tile's picture (1 x 1 without art).
    float spriteWidth = 1;
    float spriteHeight = 1;
    LevelData levelData;
    float spriteHalfWidth = 0.5f;
    float spriteHalfHeight = 0.5f;
    float totalWidth = 0;
    float totalHeight = 0;
    platform::Sequence matchEndSequence;
};

}  // namespace chainfall
