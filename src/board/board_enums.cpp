/*
 * Converts the board's enums to and from their text names and sorts slot types into kinds. Each
 * enum has one table of value and name pairs, which both directions search, so the two cannot
 * drift apart. Macros write the tables and then the public functions for each enum. The slot tests
 * at the end are separate hand-written lists that do not use the tables.
 */
#include "board/board_enums.h"

#include <array>
#include <utility>

namespace chainfall {
namespace {

// Declared but not defined, so converting an enum that has no table fails to compile instead of
// giving wrong names at run time.
template <class E>
struct Names;

// Variadic because the preprocessor splits the rows at the commas inside their braces; __VA_ARGS__
// puts them back together unchanged.
#define CHAINFALL_NAMES(E, ...)                                                  \
    template <>                                                                  \
    struct Names<E> {                                                            \
        static constexpr std::pair<E, std::string_view> table[] = {__VA_ARGS__}; \
    };

// The strings are the exact text ParseEnum accepts, so changing one stops text written with the
// old name from parsing. Enumerators are named explicitly, so reordering an enum or giving it
// other numbers does not disturb its table. Names must be unique within a table, as the search
// stops at the first match.
CHAINFALL_NAMES(TileType, {TileType::Color, "Color"}, {TileType::RandomColor, "RandomColor"},
                {TileType::Blocker, "Blocker"}, {TileType::Collectible, "Collectible"},
                {TileType::Hole, "Hole"}, {TileType::Empty, "Empty"}, {TileType::Random, "Random"},
                {TileType::HoleImage, "HoleImage"})
CHAINFALL_NAMES(ColorTileType, {ColorTileType::Color1, "Color1"}, {ColorTileType::Color2, "Color2"},
                {ColorTileType::Color3, "Color3"}, {ColorTileType::Color4, "Color4"},
                {ColorTileType::Color5, "Color5"}, {ColorTileType::Color6, "Color6"})
CHAINFALL_NAMES(RandomColorTileType, {RandomColorTileType::RandomColor1, "RandomColor1"},
                {RandomColorTileType::RandomColor2, "RandomColor2"},
                {RandomColorTileType::RandomColor3, "RandomColor3"},
                {RandomColorTileType::RandomColor4, "RandomColor4"},
                {RandomColorTileType::RandomColor5, "RandomColor5"},
                {RandomColorTileType::RandomColor6, "RandomColor6"})
CHAINFALL_NAMES(SlotType, {SlotType::Normal, "Normal"}, {SlotType::Ice, "Ice"}, {SlotType::Jelly, "Jelly"},
                {SlotType::Ice2, "Ice2"}, {SlotType::Jelly2, "Jelly2"}, {SlotType::Ice3, "Ice3"},
                {SlotType::Jelly3, "Jelly3"}, {SlotType::Vines, "Vines"}, {SlotType::Cage, "Cage"},
                {SlotType::Ice_Vines, "Ice_Vines"}, {SlotType::Ice_Cage, "Ice_Cage"},
                {SlotType::Ice_Vines2, "Ice_Vines2"}, {SlotType::Ice_Cage2, "Ice_Cage2"},
                {SlotType::Ice_Vines3, "Ice_Vines3"}, {SlotType::Ice_Cage3, "Ice_Cage3"},
                {SlotType::Ice_Jelly, "Ice_Jelly"}, {SlotType::Ice_Jelly2, "Ice_Jelly2"},
                {SlotType::Ice_Jelly3, "Ice_Jelly3"})
CHAINFALL_NAMES(BlockerType, {BlockerType::Block, "Block"}, {BlockerType::Stone, "Stone"},
                {BlockerType::Wood, "Wood"}, {BlockerType::Stone2, "Stone2"}, {BlockerType::Wood2, "Wood2"},
                {BlockerType::Stone3, "Stone3"}, {BlockerType::Wood3, "Wood3"}, {BlockerType::Jam, "Jam"})
CHAINFALL_NAMES(CollectibleType, {CollectibleType::Cake, "Cake"}, {CollectibleType::Cupcake, "Cupcake"},
                {CollectibleType::Donut, "Donut"})
CHAINFALL_NAMES(BoosterType, {BoosterType::Horizontal, "Horizontal"}, {BoosterType::Vertical, "Vertical"},
                {BoosterType::DiagonalLeft, "DiagonalLeft"}, {BoosterType::DiagonalRight, "DiagonalRight"},
                {BoosterType::Cross, "Cross"}, {BoosterType::Star, "Star"}, {BoosterType::Normal, "Normal"})
CHAINFALL_NAMES(MoveDirection, {MoveDirection::Horizontal, "Horizontal"},
                {MoveDirection::Vertical, "Vertical"}, {MoveDirection::DiagonalLeft, "DiagonalLeft"},
                {MoveDirection::DiagonalRight, "DiagonalRight"})
CHAINFALL_NAMES(VinesCageType, {VinesCageType::None, "None"}, {VinesCageType::Vines, "Vines"},
                {VinesCageType::Cage, "Cage"}, {VinesCageType::Jelly, "Jelly"})
CHAINFALL_NAMES(GoalType, {GoalType::CollectTiles, "CollectTiles"},
                {GoalType::CollectRandomTiles, "CollectRandomTiles"},
                {GoalType::CollectSlots, "CollectSlots"}, {GoalType::CollectBlockers, "CollectBlockers"},
                {GoalType::CollectCollectibles, "CollectCollectibles"},
                {GoalType::CollectScores, "CollectScores"})
CHAINFALL_NAMES(PowerupType, {PowerupType::Crusher, "Crusher"}, {PowerupType::Bomb, "Bomb"},
                {PowerupType::Swap, "Swap"}, {PowerupType::ColorBomb, "ColorBomb"},
                {PowerupType::Coin, "Coin"}, {PowerupType::NONE, "NONE"})
CHAINFALL_NAMES(CoinIcon, {CoinIcon::VerySmall, "VerySmall"}, {CoinIcon::Small, "Small"},
                {CoinIcon::MediumSmall, "MediumSmall"}, {CoinIcon::MediumLarge, "MediumLarge"},
                {CoinIcon::Large, "Large"}, {CoinIcon::VeryLarge, "VeryLarge"})

#undef CHAINFALL_NAMES

template <class E>
std::string_view Name(E v) {
    // A linear scan, enough for tables this short. The returned view points at a string literal,
    // so it stays valid for the whole run.
    for (auto [value, name] : Names<E>::table)
        if (value == v) return name;
    // A value without a row, such as one cast from an out-of-range integer, gives an empty view
    // and no error.
    return {};
}

}  // namespace

// Defined here and not in a header, so other source files can use it only for the enums
// instantiated below.
template <class E>
std::optional<E> ParseEnum(std::string_view name) {
    // Whole strings are compared, case included: "Random" does not match "RandomColor", and "ice"
    // is not SlotType::Ice.
    for (auto [value, n] : Names<E>::table)
        if (n == name) return value;
    // Unknown text is reported as an empty optional, leaving the caller to choose between an error
    // and a default.
    return std::nullopt;
}

// Makes an ordinary ToString overload and forces ParseEnum to be compiled for the enum. It has to
// follow the template's definition, as an explicit instantiation needs the body.
#define CHAINFALL_ENUM_FUNCTIONS(E)  \
    std::string_view ToString(E v) { \
        return Name(v);              \
    }                                \
    template std::optional<E> ParseEnum<E>(std::string_view);

// Each enum with a table is listed here. A new one needs both a table and a line in this list;
// without the line, callers in other files fail at link time, not when compiled.
CHAINFALL_ENUM_FUNCTIONS(TileType)
CHAINFALL_ENUM_FUNCTIONS(ColorTileType)
CHAINFALL_ENUM_FUNCTIONS(RandomColorTileType)
CHAINFALL_ENUM_FUNCTIONS(SlotType)
CHAINFALL_ENUM_FUNCTIONS(BlockerType)
CHAINFALL_ENUM_FUNCTIONS(CollectibleType)
CHAINFALL_ENUM_FUNCTIONS(BoosterType)
CHAINFALL_ENUM_FUNCTIONS(MoveDirection)
CHAINFALL_ENUM_FUNCTIONS(VinesCageType)
CHAINFALL_ENUM_FUNCTIONS(GoalType)
CHAINFALL_ENUM_FUNCTIONS(PowerupType)
CHAINFALL_ENUM_FUNCTIONS(CoinIcon)

#undef CHAINFALL_ENUM_FUNCTIONS

bool IsVinesKind(SlotType s) {
    // Vines alone or over any of the three ice levels. The members are spelled out, so a new vines
    // slot type must be added by hand or it counts as not vines.
    return s == SlotType::Vines || s == SlotType::Ice_Vines || s == SlotType::Ice_Vines2 ||
           s == SlotType::Ice_Vines3;
}

bool IsCageKind(SlotType s) {
    // The same pattern as for vines. No slot type is in both lists.
    return s == SlotType::Cage || s == SlotType::Ice_Cage || s == SlotType::Ice_Cage2 ||
           s == SlotType::Ice_Cage3;
}

bool IsJellyKind(SlotType s) {
    // Jelly over ice counts as jelly here and not as ice below.
    return s == SlotType::Jelly || s == SlotType::Ice_Jelly || s == SlotType::Ice_Jelly2 ||
           s == SlotType::Ice_Jelly3;
}

bool IsNormalOrIceKind(SlotType s) {
    // Ice with nothing on it, at any level, or a plain slot. Combined types such as Ice_Vines or
    // Ice_Cage are left out, so a slot type satisfies at most one of these four tests.
    return s == SlotType::Normal || s == SlotType::Ice || s == SlotType::Ice2 || s == SlotType::Ice3;
}

}  // namespace chainfall
