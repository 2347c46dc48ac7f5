#pragma once

#include <map>
#include <vector>

#include "board/board_enums.h"
#include "platform/scene/component.h"
#include "platform/scene/object_template.h"
#include "pools/object_pool_item.h"

namespace chainfall::platform {
class GameObject;
class BorderOutline;
}  // namespace chainfall::platform

namespace chainfall {

class ObjectPool;
struct LevelData;

// Hands out the board's visuals (colour tiles, floors, blockers, collectibles, background
// squares, hole images) and holds this attempt's drawn colours for random tiles. The lists are
// set up before the object is activated; activation builds the lookups.
class TilePools : public platform::Component {
public:
    std::vector<ColorTilePool> _colorTilePools;
    std::vector<SlotPool> _slotPools;
    std::vector<BlockerPool> _blockerPools;
    std::vector<CollectiblePool> _collectiblePools;
    ObjectPool* lightBackgroundTilePool = nullptr;
    ObjectPool* darkBackgroundTilePool = nullptr;
    ObjectPool* holeImageTilePool = nullptr;
    platform::ObjectTemplate arrowDown;
    platform::BorderOutline* _borderTerrain = nullptr;
    platform::ObjectTemplate vinesUI, cageUI, jellyUI;

    // Fills the pools and takes the attempt's colour draw (drawing one if none is stored).
    void Initialize(const LevelData& levelData);

    // Configuration errors (std::out_of_range) for a kind without a pool.
    platform::GameObject& GetColorTile(ColorTileType type);
    platform::GameObject& GetBlocker(BlockerType type);
    platform::GameObject& GetCollectible(CollectibleType type);
    // Null when that floor kind has no pool.
    platform::GameObject* GetSlot(SlotType type);
    // Throws std::logic_error when no colours were drawn.
    platform::GameObject& GetRandomColorTile();
    platform::GameObject& GetRandomColorTile(RandomColorTileType n);
    platform::GameObject& GetLightBackgroundTile();
    platform::GameObject& GetDarkBackgroundTile();
    platform::GameObject& GetHoleImage();

    const platform::ObjectTemplate& GetVineUI() const { return vinesUI; }
    const platform::ObjectTemplate& GetCageUI() const { return cageUI; }
    const platform::ObjectTemplate& GetJellyUI() const { return jellyUI; }
    const platform::ObjectTemplate& ArrowDown() const { return arrowDown; }
    platform::BorderOutline* BorderTerrain() const { return _borderTerrain; }
    const std::vector<ObjectPool*>& RandomizedColorTilePools() const { return randomizedColorTilePools; }
    // The colours of RandomizedColorTilePools, in drawn order.
    const std::vector<ColorTileType>& RandomizedColors() const { return randomizedColors; }

protected:
    void OnEnable() override;

private:
    void InitializePools();
    void TakeColorDraw(const LevelData& levelData);
    void PrepareDrawnColors(const LevelData& levelData);

    std::map<ColorTileType, ObjectPool*> _dicColorTilePools;
    std::map<SlotType, ObjectPool*> _dicSlotTilePools;
    std::map<BlockerType, ObjectPool*> _dicBlockerPools;
    std::map<CollectibleType, ObjectPool*> _dicCollectiblePools;
    std::vector<ObjectPool*> randomizedColorTilePools;
    std::vector<ColorTileType> randomizedColors;
};

}  // namespace chainfall
