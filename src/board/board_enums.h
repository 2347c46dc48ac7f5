/*
 * Fixes the int32 value of each kind of cell, floor, blocker, goal, booster and powerup, and
 * declares the conversions between those values and their names. FileUtils reads fields through
 * ParseEnum, and an absent field becomes the enumerator with value 0 unless the caller passes
 * another default. Changing which entry sits at 0 therefore changes what an incomplete record
 * means.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace chainfall {

// Stored as int32 with these exact values: level records and saved data use them.
enum class TileType : int32_t {
    Color = 0,
    RandomColor = 1,
    Blocker = 2,
    Collectible = 3,
    Hole = 4,
    Empty = 5,
    Random = 6,
    HoleImage = 7
};
enum class ColorTileType : int32_t { Color1 = 0, Color2, Color3, Color4, Color5, Color6 };
// Names a position in a level's AvailableColors, not a colour: with the list {Color4, Color2},
// RandomColor2 is position 1 and gives Color2.
enum class RandomColorTileType : int32_t {
    RandomColor1 = 0,
    RandomColor2,
    RandomColor3,
    RandomColor4,
    RandomColor5,
    RandomColor6
};
// The layers of one floor are not adjacent: Ice, Ice2 and Ice3 are 1, 3 and 5. Test groups by
// listing their members, not by comparing ranges.
enum class SlotType : int32_t {
    Normal = 0,
    Ice = 1,
    Jelly = 2,
    Ice2 = 3,
    Jelly2 = 4,
    Ice3 = 5,
    Jelly3 = 6,
    Vines = 7,
    Cage = 8,
    Ice_Vines = 9,
    Ice_Cage = 10,
    Ice_Vines2 = 11,
    Ice_Cage2 = 12,
    Ice_Vines3 = 13,
    Ice_Cage3 = 14,
    Ice_Jelly = 15,
    Ice_Jelly2 = 16,
    Ice_Jelly3 = 17,
};
enum class BlockerType : int32_t {
    Block = 0,
    Stone = 1,
    Wood = 2,
    Stone2 = 3,
    Wood2 = 4,
    Stone3 = 5,
    Wood3 = 6,
    Jam = 7
};
enum class CollectibleType : int32_t { Cake = 0, Cupcake = 1, Donut = 2 };
enum class BoosterType : int32_t {
    Horizontal = 0,
    Vertical = 1,
    DiagonalLeft = 2,
    DiagonalRight = 3,
    Cross = 4,
    Star = 5,
    Normal = 6
};
enum class MoveDirection : int32_t { Horizontal = 0, Vertical = 1, DiagonalLeft = 2, DiagonalRight = 3 };
enum class VinesCageType : int32_t { None = 0, Vines = 1, Cage = 2, Jelly = 3 };
enum class GoalType : int32_t {
    CollectTiles = 0,
    CollectRandomTiles = 1,
    CollectSlots = 2,
    CollectBlockers = 3,
    CollectCollectibles = 4,
    CollectScores = 5
};
// ReadReward uses NONE as its default to detect a prize without a type.
enum class PowerupType : int32_t { Crusher = 0, Bomb = 1, Swap = 2, ColorBomb = 3, Coin = 4, NONE = 99 };
enum class CoinIcon : int32_t { VerySmall = 0, Small, MediumSmall, MediumLarge, Large, VeryLarge };

// LevelData::Initialize casts 0 to kNumColors - 1 straight to ColorTileType, so this must equal
// the number of its entries.
constexpr int kNumColors = 6;

// Names as written in level records and printed by tools. Unknown values give "".
std::string_view ToString(TileType v);
std::string_view ToString(ColorTileType v);
std::string_view ToString(RandomColorTileType v);
std::string_view ToString(SlotType v);
std::string_view ToString(BlockerType v);
std::string_view ToString(CollectibleType v);
std::string_view ToString(BoosterType v);
std::string_view ToString(MoveDirection v);
std::string_view ToString(VinesCageType v);
std::string_view ToString(GoalType v);
std::string_view ToString(PowerupType v);
std::string_view ToString(CoinIcon v);

// Parse by name; nullopt for an unknown name.
template <class E>
std::optional<E> ParseEnum(std::string_view name);

// Slot-kind groups the board rules use.
bool IsVinesKind(SlotType s);
bool IsCageKind(SlotType s);
bool IsJellyKind(SlotType s);
bool IsNormalOrIceKind(SlotType s);

}  // namespace chainfall
