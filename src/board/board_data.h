#pragma once

// The board's vocabulary: plain 32-bit records on cell entities, one-shot requests and tags, and
// events. Systems talk through these; a consumer destroys the request or event it has acted on.

#include <cstdint>

#include "board/board_enums.h"
#include "platform/scene/math.h"

namespace chainfall {

// ---- components on cell entities ----

struct TileData {
    ColorTileType Type = ColorTileType::Color1;
    VinesCageType VinesType = VinesCageType::None;
};

struct TilePosition {
    int32_t X = 0;
    int32_t Y = 0;
};

struct BlockerData {
    BlockerType Type = BlockerType::Block;
};

struct CollectibleData {
    CollectibleType Type = CollectibleType::Cake;
};

struct BoosterData {
    BoosterType Type = BoosterType::Normal;
};

struct HoleSlotData {};

// On a floor object that pins the tile above it; the floor itself is not in TileEntities.
struct BlockSlotData {
    int32_t tilePosition = 0;  // cell index
};

struct WorldPosition {
    float x = 0, y = 0, z = 0;
    platform::Vec3 Value() const { return {x, y, z}; }
    static WorldPosition From(platform::Vec3 v) { return {v.x, v.y, v.z}; }
};

// ---- requests and tags ----

struct ApplyGravityData {
    int32_t MatchSize = 0;   // 0 when no chain caused it
    int32_t MatchIndex = 0;  // cell of the chain's last non-booster tile
    MoveDirection MatchDirection = MoveDirection::Horizontal;
};

// Same fields as ApplyGravityData, in this order.
struct FillEmptySlotsData {
    int32_t MatchIndex = 0;
    int32_t MatchSize = 0;
    MoveDirection MatchDirection = MoveDirection::Horizontal;
};

struct AddBoosterData {
    int32_t MatchSize = 0;
    MoveDirection MatchDirection = MoveDirection::Horizontal;
};

struct PendingBoosterData {};
struct ResolveBoostersData {};
struct GravityTag {};
struct CheckGravityTag {};
struct LandedTag {};  // a collectible finished its fall this frame
struct CheckPossibleMoveTag {};

// ---- events ----

struct CreateLevelEvent {
    int32_t Number = 0;
};

struct TileDestroyedEvent {
    ColorTileType Type = ColorTileType::Color1;
    platform::Vec3 pos;
    VinesCageType VinesType = VinesCageType::None;
};

struct SlotDestroyedEvent {
    SlotType Type = SlotType::Normal;
    platform::Vec3 pos;
};

struct BlockerDestroyedEvent {
    BlockerType Type = BlockerType::Block;
    platform::Vec3 pos;
};

struct CollectibleCollectedEvent {
    CollectibleType Type = CollectibleType::Cake;
    platform::Vec3 pos;
};

struct MatchHappenedEvent {};
struct GravityFinishedEvent {};
struct MatchEndEvent {};
struct SwapTileEvent {};
struct ResolveCrusherPowerupEvent {};
struct ResolveBombPowerupEvent {};
struct ResolveSwapPowerupEvent {};
struct ResolveColorBombPowerupEvent {};

}  // namespace chainfall
