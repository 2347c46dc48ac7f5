/*
 * Turns board values into sprite names without building strings at run time. Single sprites are
 * plain constants, some of which the lookups reuse; the constexpr lookups either use an
 * enumeration value as an index into an array of names or pick the name in a switch. A name then
 * serves as a key, for instance in SpriteCatalog::Find, which compares the whole text, so the
 * spelling must agree exactly with the catalogue's row. The compiler can't check that agreement.
 * The views point at string literals, so they can be stored and passed around without copying the
 * text.
 */
#pragma once

#include <array>
#include <string_view>

#include "board/board_enums.h"

// Names of the painted sprites, built from the board's vocabulary so callers never spell them.
namespace chainfall::sprite_names {

// As inline variables these are one object each for the whole program, however many files include
// the header. Capitals are part of the key: tile_glow and overlay_Vines differ in style, and both
// must stay as written.
inline constexpr std::string_view TileGlow = "tile_glow";
inline constexpr std::string_view BoosterMarker = "booster_marker";
inline constexpr std::string_view ArrowCross = "arrow_cross";
inline constexpr std::string_view ArrowStar = "arrow_star";
inline constexpr std::string_view VinesOverlay = "overlay_Vines";
inline constexpr std::string_view CageOverlay = "overlay_Cage";
inline constexpr std::string_view JellyOverlay = "overlay_Jelly";
inline constexpr std::string_view HoleImage = "hole_image";
inline constexpr std::string_view CellLight = "cell_bg_light";
inline constexpr std::string_view CellDark = "cell_bg_dark";
inline constexpr std::string_view DownArrow = "down_arrow";
inline constexpr std::string_view Knife = "knife";
inline constexpr std::string_view Particle = "particle";
inline constexpr std::string_view StarOn = "star_on";
inline constexpr std::string_view StarOff = "star_off";
inline constexpr std::string_view Tick = "tick";
inline constexpr std::string_view Panel = "panel";
inline constexpr std::string_view Button = "button";
inline constexpr std::string_view BarBack = "bar_bg";
inline constexpr std::string_view BarFill = "bar_fill";
inline constexpr std::string_view Character = "character";
inline constexpr std::string_view CharacterBlink = "character_blink";
inline constexpr std::string_view Hand = "hand";  // the tutorial's pointing hand
inline constexpr std::string_view Sparkle = "sparkle";
inline constexpr std::string_view Shard = "shard";
inline constexpr std::string_view Ring = "ring";
inline constexpr std::string_view SelectGlow = "select_glow";
inline constexpr std::string_view Beam = "beam";
inline constexpr std::string_view GameBackground = "game_bg";
inline constexpr std::string_view HudPlate = "hud_plate";
inline constexpr std::string_view MovesBadge = "moves_badge";
inline constexpr std::string_view GoalSlot = "goal_slot";
// The catalogue paints this, popup_panel and shop_panel with the same function as panel but at
// other proportions, here 2.9 x 1 instead of 4 x 4. Using panel in its place would mean stretching
// a square picture.
inline constexpr std::string_view GoalsPanel = "goals_panel";
inline constexpr std::string_view LabelPill = "label_pill";
inline constexpr std::string_view Cross = "cross";
inline constexpr std::string_view Coin = "coin";
inline constexpr std::string_view LifeHeart = "life_heart";
inline constexpr std::string_view ShopItem = "shop_item";
inline constexpr std::string_view DiscountBadge = "discount_badge";
inline constexpr std::string_view RoundButton = "round_button";
inline constexpr std::string_view PopupPanel = "popup_panel";
inline constexpr std::string_view ShopPanel = "shop_panel";
inline constexpr std::string_view Ribbon = "ribbon";
inline constexpr std::string_view Wheel = "wheel";
inline constexpr std::string_view WheelPointer = "wheel_pointer";
inline constexpr std::string_view WheelPeg = "wheel_peg";
inline constexpr std::string_view GiftBox = "gift_box";
inline constexpr std::string_view DayCard = "day_card";
inline constexpr std::string_view DayCardToday = "day_card_today";
inline constexpr std::string_view Check = "check";
inline constexpr std::string_view RewardCrusher = "reward_crusher";
inline constexpr std::string_view RewardBomb = "reward_bomb";
inline constexpr std::string_view RewardSwap = "reward_swap";
inline constexpr std::string_view RewardColorBomb = "reward_colorbomb";
inline constexpr std::string_view ButtonOrange = "button_orange";
inline constexpr std::string_view ButtonBlue = "button_blue";
inline constexpr std::string_view VideoIcon = "video_icon";
inline constexpr std::string_view MusicOn = "music_on";
inline constexpr std::string_view MusicOff = "music_off";
inline constexpr std::string_view SoundOn = "sound_on";
inline constexpr std::string_view SoundOff = "sound_off";
inline constexpr std::string_view RainCloud = "rain_cloud";
inline constexpr std::string_view PowerupSlot = "powerup_slot";
inline constexpr std::string_view PowerupSlotLocked = "powerup_slot_locked";
inline constexpr std::string_view LevelPlayed = "level_played";
inline constexpr std::string_view LevelCurrent = "level_current";
inline constexpr std::string_view LevelLocked = "level_locked";
inline constexpr std::string_view MapDot = "map_dot";
inline constexpr std::string_view MapPatch = "map_patch";
inline constexpr std::string_view MapAvatar = "map_avatar";
inline constexpr std::string_view MapTree = "map_tree";
inline constexpr std::string_view MapPine = "map_pine";
inline constexpr std::string_view MapCactus = "map_cactus";
inline constexpr std::string_view MapRock = "map_rock";
inline constexpr std::string_view MapFlowers = "map_flowers";
inline constexpr std::string_view MapCrystal = "map_crystal";
inline constexpr std::string_view HomeBackground = "home_bg";
inline constexpr std::string_view SettingsIcon = "settings_icon";
inline constexpr std::string_view RateIcon = "rate_icon";
inline constexpr std::string_view MapsBackground = "maps_bg";
inline constexpr std::string_view MapIslandSoon = "map_island_soon";  // a map still to come
inline constexpr std::string_view Padlock = "padlock";
inline constexpr std::string_view PromoPanel = "promo_panel";
inline constexpr std::string_view PromoCard = "promo_card";
inline constexpr std::string_view PromoLoading = "promo_loading";
inline constexpr std::string_view PromoPlaceholder = "promo_placeholder";
inline constexpr std::string_view PromoArrowLeft = "promo_arrow_left";
inline constexpr std::string_view PromoArrowRight = "promo_arrow_right";

// The islands of the map screen, one per map.
inline constexpr std::array<std::string_view, 6> MapIslands = {
    "map_island_0", "map_island_1", "map_island_2", "map_island_3", "map_island_4", "map_island_5"};

// The powerup bar's tool pictures in PowerupType order.
inline constexpr std::array<std::string_view, 4> Powerups = {"crusher", "bomb", "powerup_swap",
                                                             "powerup_colorbomb"};

// Indexed by ColorTileType, so the order must follow the enumeration's values. The names count
// from 1 but the index from 0: value 0 gives tile_Color1, which the catalogue paints as colour 0,
// the red circle, and value 5 gives tile_Color6, the pink heart.
inline constexpr std::array<std::string_view, 6> Tiles = {"tile_Color1", "tile_Color2", "tile_Color3",
                                                          "tile_Color4", "tile_Color5", "tile_Color6"};

// A coin pack's picture by its CoinIcon, VerySmall to VeryLarge.
inline constexpr std::array<std::string_view, 6> CoinPiles = {"coin_pile_0", "coin_pile_1", "coin_pile_2",
                                                              "coin_pile_3", "coin_pile_4", "coin_pile_5"};

// Every lookup gives an empty name for a value outside its enumeration.
constexpr std::string_view Tile(ColorTileType type) {
    // The cast lets one comparison guard both ends: a negative value would turn into a huge
    // unsigned number and fail the test just as 6 does, while 5 still gives the last name.
    return size_t(type) < Tiles.size() ? Tiles[size_t(type)] : std::string_view{};
}

// Line arrows by the direction a line booster clears.
constexpr std::string_view Arrow(MoveDirection direction) {
    // The order must follow the values of MoveDirection, as value 2 picks arrow_diagonal_left. The
    // array is local, but the views in it refer to string literals, so a returned name outlives
    // the call.
    constexpr std::array<std::string_view, 4> names = {"arrow_horizontal", "arrow_vertical",
                                                       "arrow_diagonal_left", "arrow_diagonal_right"};
    return size_t(direction) < names.size() ? names[size_t(direction)] : std::string_view{};
}

// The marking drawn on a booster tile; empty for a plain tile.
constexpr std::string_view Booster(BoosterType type) {
    // Cases are matched by enumerator, so reordering BoosterType does no harm here, though the
    // four line boosters still depend on the order of names in Arrow. With no default, a compiler
    // that warns about unhandled enumerators can point out a newly added type.
    switch (type) {
        case BoosterType::Horizontal:
            return Arrow(MoveDirection::Horizontal);
        case BoosterType::Vertical:
            return Arrow(MoveDirection::Vertical);
        case BoosterType::DiagonalLeft:
            return Arrow(MoveDirection::DiagonalLeft);
        case BoosterType::DiagonalRight:
            return Arrow(MoveDirection::DiagonalRight);
        case BoosterType::Cross:
            return ArrowCross;
        case BoosterType::Star:
            return ArrowStar;
        case BoosterType::Normal:
            break;
    }
    // Reached for Normal and for a value that matches no case.
    return {};
}

// Floor pictures; Normal and the combined kinds (ice under vines, cage or jelly) have none of
// their own and give an empty name.
constexpr std::string_view Slot(SlotType type) {
    // The default takes in every kind not listed, so a new SlotType gets an empty name, with no
    // unhandled-case warning to be expected, until it is given a case of its own.
    switch (type) {
        case SlotType::Ice:
            return "slot_Ice";
        case SlotType::Ice2:
            return "slot_Ice2";
        case SlotType::Ice3:
            return "slot_Ice3";
        case SlotType::Jelly:
            return "slot_Jelly";
        case SlotType::Jelly2:
            return "slot_Jelly2";
        case SlotType::Jelly3:
            return "slot_Jelly3";
        // Vines and cage give the same overlay sprites as the constants above, whereas the jelly
        // kinds have slot pictures of their own and don't use JellyOverlay.
        case SlotType::Vines:
            return VinesOverlay;
        case SlotType::Cage:
            return CageOverlay;
        default:
            return {};
    }
}

// Blocker pictures; Block (a tile held in place) has none.
constexpr std::string_view Blocker(BlockerType type) {
    // The number in a name is the level the catalogue passes to the painter: blocker_Stone is
    // painted with 1, blocker_Stone2 with 2 and blocker_Stone3 with 3, and likewise for wood. Jam
    // has a single picture.
    switch (type) {
        case BlockerType::Stone:
            return "blocker_Stone";
        case BlockerType::Stone2:
            return "blocker_Stone2";
        case BlockerType::Stone3:
            return "blocker_Stone3";
        case BlockerType::Wood:
            return "blocker_Wood";
        case BlockerType::Wood2:
            return "blocker_Wood2";
        case BlockerType::Wood3:
            return "blocker_Wood3";
        case BlockerType::Jam:
            return "blocker_Jam";
        // Listed although it has no picture, so that the switch covers it without needing a
        // default.
        case BlockerType::Block:
            break;
    }
    return {};
}

// The icon's value is also the number in the name: 0 gives coin_pile_0, and 5, the last valid one,
// gives coin_pile_5.
constexpr std::string_view CoinPile(CoinIcon icon) {
    return size_t(icon) < CoinPiles.size() ? CoinPiles[size_t(icon)] : std::string_view{};
}

constexpr std::string_view Collectible(CollectibleType type) {
    // The order must follow the values of CollectibleType: 0 is the cake, 1 the cupcake and 2 the
    // donut. A fourth collectible gets an empty name until its picture is added at the matching
    // position.
    constexpr std::array<std::string_view, 3> names = {"collectible_Cake", "collectible_Cupcake",
                                                       "collectible_Donut"};
    return size_t(type) < names.size() ? names[size_t(type)] : std::string_view{};
}

}  // namespace chainfall::sprite_names
