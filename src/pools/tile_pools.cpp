/*
 * Serves board visuals by kind from maps built on activation, and random colour tiles from the
 * pools of the colours drawn for this attempt. Initialize must come after OnEnable, because
 * TakeColorDraw looks up its pools in those maps. It fills the pools, then reads the draw, then
 * reserves tiles for the drawn colours; both GetRandomColorTile overloads depend on that draw.
 */
#include "pools/tile_pools.h"

#include <stdexcept>

#include "board/level_data.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/services/random.h"
#include "pools/color_draw.h"
#include "pools/object_pool.h"

namespace chainfall {

void TilePools::OnEnable() {
    _dicColorTilePools = BuildPoolLookup(_colorTilePools);
    _dicSlotTilePools = BuildPoolLookup(_slotPools);
    _dicBlockerPools = BuildPoolLookup(_blockerPools);
    _dicCollectiblePools = BuildPoolLookup(_collectiblePools);
}

void TilePools::Initialize(const LevelData& levelData) {
    InitializePools();
    TakeColorDraw(levelData);
    PrepareDrawnColors(levelData);
}

void TilePools::InitializePools() {
    InitializeEach(_colorTilePools);
    InitializeEach(_slotPools);
    InitializeEach(_blockerPools);
    InitializeEach(_collectiblePools);
    if (lightBackgroundTilePool) lightBackgroundTilePool->Initialize();
    if (darkBackgroundTilePool) darkBackgroundTilePool->Initialize();
}

// The start popup normally stores the draw; a restart finds none and draws here.
void TilePools::TakeColorDraw(const LevelData& levelData) {
    platform::Preferences& prefs = *platform::Engine::Current().prefs;
    // A draw made here is stored and then read back below, so it takes the same path as one that
    // was stored earlier.
    if (!ColorDraw::IsStored(prefs)) ColorDraw::Store(prefs, ColorDraw::Shuffled(levelData.AvailableColors));
    // Cleared so that a second Initialize replaces the earlier draw. The two vectors are filled in
    // step and must stay so: one index means the same colour in both.
    randomizedColorTilePools.clear();
    randomizedColors.clear();
    for (ColorTileType color : ColorDraw::Read(prefs)) {
        randomizedColorTilePools.push_back(&PoolOf(_dicColorTilePools, color, "colour tile"));
        randomizedColors.push_back(color);
    }
}

// Refills can cover the board in any one drawn colour: each of their pools holds a board's worth
// up front, so no turn has to make a tile.
void TilePools::PrepareDrawnColors(const LevelData& levelData) {
    // A 9 by 9 level gives 81. Reserve counts the idle tiles InitializePools has already made, so
    // only the difference is created.
    const int cells = levelData.Width * levelData.Height;
    for (ObjectPool* pool : randomizedColorTilePools) pool->Reserve(cells);
}

platform::GameObject& TilePools::GetColorTile(ColorTileType type) {
    return PoolOf(_dicColorTilePools, type, "colour tile").GetObject();
}

platform::GameObject& TilePools::GetBlocker(BlockerType type) {
    return PoolOf(_dicBlockerPools, type, "blocker").GetObject();
}

platform::GameObject& TilePools::GetCollectible(CollectibleType type) {
    return PoolOf(_dicCollectiblePools, type, "collectible").GetObject();
}

platform::GameObject* TilePools::GetSlot(SlotType type) {
    auto it = _dicSlotTilePools.find(type);
    return it == _dicSlotTilePools.end() ? nullptr : &it->second->GetObject();
}

platform::GameObject& TilePools::GetRandomColorTile() {
    if (randomizedColorTilePools.empty()) throw std::logic_error("no colours drawn for random tiles");
    // Draws from the same generator as ListShuffle, so an added or dropped call here shifts every
    // later draw of a seeded replay.
    const int pick = platform::Engine::Current().random->Range(0, int(randomizedColorTilePools.size()));
    return randomizedColorTilePools[size_t(pick)]->GetObject();
}

platform::GameObject& TilePools::GetRandomColorTile(RandomColorTileType n) {
    if (randomizedColorTilePools.empty()) throw std::logic_error("no colours drawn for random tiles");
    // The modulo wraps values beyond the drawn colours: with 4 colours, a value of 5 gives index
    // 1. No random number is used, so the same value keeps its colour until the next draw is
    // taken.
    return randomizedColorTilePools[size_t(n) % randomizedColorTilePools.size()]->GetObject();
}

platform::GameObject& TilePools::GetLightBackgroundTile() {
    return lightBackgroundTilePool->GetObject();
}

platform::GameObject& TilePools::GetDarkBackgroundTile() {
    return darkBackgroundTilePool->GetObject();
}

platform::GameObject& TilePools::GetHoleImage() {
    return holeImageTilePool->GetObject();
}

}  // namespace chainfall
