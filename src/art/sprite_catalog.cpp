/*
 * Holds the fixed table that ties each sprite name to a size and a painter, and answers questions
 * about it. SpriteCatalog keeps no data of its own: All, Find and Reserve read the one Recipes
 * array, which is never changed, so they can be called in any order. Reserve passes names and
 * sizes to an atlas without painting; pixels come when a caller takes a recipe from All or Find
 * and runs its Paint function on a canvas. A sprite added as one new row is seen by all three
 * methods.
 */
#include "art/sprite_catalog.h"

#include <algorithm>
#include <array>

#include "art/paint_home.h"
#include "art/paint_promo.h"
#include "art/sprite_paintings.h"

namespace chainfall {

namespace {

using namespace paintings;
using platform::Vec2;

// One board cell, the size of the tiles and of the marks and blockers drawn on them. The tile
// painter bounds its main layers to 0.5 around the centre to match, so changing this size means
// changing the painters too.
constexpr Vec2 Cell{1, 1};

// Each row gives name, size as width then height, and painter. Paint is a plain function pointer,
// so a painter that takes more arguments is wrapped in a lambda without captures, which converts
// to one; a capturing lambda would not compile here. The array length is deduced, so adding a row
// needs no count changed. Names must stay unique, as Find stops at the first match. One painter
// may serve several rows: Panel paints panel, goals_panel, popup_panel and shop_panel at different
// proportions, while tile_Color1 to tile_Color6 pass the zero-based indices 0 to 5.
const auto Recipes = std::to_array<SpriteRecipe>({
    {"tile_Color1", Cell, [](PaintCanvas& c) { Tile(c, 0); }},
    {"tile_Color2", Cell, [](PaintCanvas& c) { Tile(c, 1); }},
    {"tile_Color3", Cell, [](PaintCanvas& c) { Tile(c, 2); }},
    {"tile_Color4", Cell, [](PaintCanvas& c) { Tile(c, 3); }},
    {"tile_Color5", Cell, [](PaintCanvas& c) { Tile(c, 4); }},
    {"tile_Color6", Cell, [](PaintCanvas& c) { Tile(c, 5); }},
    {"tile_glow", {1.4f, 1.4f}, TileGlow},
    {"booster_marker", Cell, BoosterMarker},
    {"arrow_horizontal", Cell, [](PaintCanvas& c) { Arrow(c, 1, 0); }},
    {"arrow_vertical", Cell, [](PaintCanvas& c) { Arrow(c, 0, 1); }},
    {"arrow_diagonal_left", Cell, [](PaintCanvas& c) { Arrow(c, 1, 1); }},    // along (x + k, y + k)
    {"arrow_diagonal_right", Cell, [](PaintCanvas& c) { Arrow(c, -1, 1); }},  // along (x - k, y + k)
    {"arrow_cross", Cell, ArrowCross},
    {"arrow_star", Cell, ArrowStar},
    {"slot_Ice", Cell, [](PaintCanvas& c) { Ice(c, 1); }},
    {"slot_Ice2", Cell, [](PaintCanvas& c) { Ice(c, 2); }},
    {"slot_Ice3", Cell, [](PaintCanvas& c) { Ice(c, 3); }},
    {"slot_Jelly", Cell, [](PaintCanvas& c) { Jelly(c, 1); }},
    {"slot_Jelly2", Cell, [](PaintCanvas& c) { Jelly(c, 2); }},
    {"slot_Jelly3", Cell, [](PaintCanvas& c) { Jelly(c, 3); }},
    {"overlay_Vines", Cell, VinesOverlay},
    {"overlay_Cage", Cell, CageOverlay},
    {"overlay_Jelly", Cell, JellyOverlay},
    {"blocker_Stone", Cell, [](PaintCanvas& c) { Stone(c, 1); }},
    {"blocker_Stone2", Cell, [](PaintCanvas& c) { Stone(c, 2); }},
    {"blocker_Stone3", Cell, [](PaintCanvas& c) { Stone(c, 3); }},
    {"blocker_Wood", Cell, [](PaintCanvas& c) { Wood(c, 1); }},
    {"blocker_Wood2", Cell, [](PaintCanvas& c) { Wood(c, 2); }},
    {"blocker_Wood3", Cell, [](PaintCanvas& c) { Wood(c, 3); }},
    {"blocker_Jam", Cell, Jam},
    {"collectible_Cake", Cell, Cake},
    {"collectible_Cupcake", Cell, Cupcake},
    {"collectible_Donut", Cell, Donut},
    {"hole_image", Cell, HoleImage},
    {"cell_bg_light", Cell, [](PaintCanvas& c) { CellBackground(c, true); }},
    {"cell_bg_dark", Cell, [](PaintCanvas& c) { CellBackground(c, false); }},
    {"down_arrow", {0.6f, 0.6f}, DownArrow},
    {"knife", {1.6f, 1.6f}, Knife},
    {"particle", {0.32f, 0.32f}, Particle},
    {"star_on", Cell, [](PaintCanvas& c) { Star(c, true); }},
    {"star_off", Cell, [](PaintCanvas& c) { Star(c, false); }},
    {"tick", {0.7f, 0.7f}, Tick},
    {"panel", {4, 4}, Panel},
    {"button", {3, 1.1f}, Button},
    {"bar_bg", {4, 0.5f}, BarBack},
    {"bar_fill", {4, 0.5f}, BarFill},
    {"character", {2, 2.4f}, Character},
    {"character_blink", {0.8f, 0.45f}, CharacterBlink},
    {"sparkle", {0.5f, 0.5f}, SparkleStar},
    {"shard", {0.3f, 0.3f}, Shard},
    {"ring", Cell, Ring},
    {"select_glow", {1.3f, 1.3f}, SelectGlow},
    {"beam", {0.5f, 4}, Beam},
    {"game_bg", {3, 5.333f}, GameBackground},
    {"hud_plate", {4.22f, 2.227f}, HudPlate},  // 1080 x 570 px: drawn unstretched
    {"moves_badge", {1.5f, 1.5f}, MovesBadge},
    {"goal_slot", Cell, GoalSlot},
    {"goals_panel", {2.9f, 1}, Panel},
    {"label_pill", {2.4f, 0.6f}, LabelPill},
    {"cross", {0.7f, 0.7f}, Cross},
    {"coin", Cell, Coin},
    {"life_heart", Cell, LifeHeart},
    {"coin_pile_0", {1.4f, 1.2f}, [](PaintCanvas& c) { CoinPile(c, 0); }},
    {"coin_pile_1", {1.4f, 1.2f}, [](PaintCanvas& c) { CoinPile(c, 1); }},
    {"coin_pile_2", {1.4f, 1.2f}, [](PaintCanvas& c) { CoinPile(c, 2); }},
    {"coin_pile_3", {1.4f, 1.2f}, [](PaintCanvas& c) { CoinPile(c, 3); }},
    {"coin_pile_4", {1.4f, 1.2f}, [](PaintCanvas& c) { CoinPile(c, 4); }},
    {"coin_pile_5", {1.4f, 1.2f}, [](PaintCanvas& c) { CoinPile(c, 5); }},
    {"shop_item", {4.3f, 1.05f}, ShopItem},  // drawn at twice its size
    {"discount_badge", Cell, DiscountBadge},
    {"round_button", Cell, RoundButton},
    {"popup_panel", {4.5f, 5}, Panel},
    {"shop_panel", {4.5f, 7.6f}, Panel},  // drawn at about twice its size
    {"ribbon", {4.4f, 1.1f}, Ribbon},
    {"button_orange", {3, 1.1f}, [](PaintCanvas& c) { ColorButton(c, platform::Color::Rgb(0xF29A2E)); }},
    {"button_blue", {3, 1.1f}, [](PaintCanvas& c) { ColorButton(c, platform::Color::Rgb(0x3E8EF0)); }},
    {"video_icon", Cell, VideoIcon},
    {"music_on", Cell, [](PaintCanvas& c) { MusicSwitch(c, true); }},
    {"music_off", Cell, [](PaintCanvas& c) { MusicSwitch(c, false); }},
    {"sound_on", Cell, [](PaintCanvas& c) { SoundSwitch(c, true); }},
    {"sound_off", Cell, [](PaintCanvas& c) { SoundSwitch(c, false); }},
    {"rain_cloud", {1.2f, 1}, RainCloud},
    {"hand", {1, 1.1f}, Hand},
    {"wheel", {4, 4}, Wheel},
    {"wheel_pointer", {0.8f, 0.9f}, WheelPointer},
    {"wheel_peg", {0.4f, 0.4f}, WheelPeg},
    {"gift_box", Cell, GiftBox},
    {"day_card", {1.5f, 1.8f}, [](PaintCanvas& c) { DayCard(c, false); }},
    {"day_card_today", {1.5f, 1.8f}, [](PaintCanvas& c) { DayCard(c, true); }},
    {"check", Cell, CheckMark},
    {"reward_crusher", Cell, CrusherIcon},
    {"reward_bomb", Cell, BombIcon},
    {"reward_swap", Cell, SwapIcon},
    {"reward_colorbomb", Cell, ColorBombIcon},
    {"level_played", {1.5f, 1.5f}, LevelPlayedButton},
    {"level_current", {1.5f, 1.5f}, LevelCurrentButton},
    {"level_locked", {1.5f, 1.5f}, LevelLockedButton},
    {"map_dot", {0.3f, 0.3f}, MapDot},
    {"map_patch", {4, 2}, MapPatch},
    {"map_avatar", {1.2f, 1.4f}, MapAvatar},
    {"map_tree", Cell, MapTree},
    {"map_pine", Cell, MapPine},
    {"map_cactus", Cell, MapCactus},
    {"map_rock", Cell, MapRock},
    {"map_flowers", Cell, MapFlowers},
    {"map_crystal", Cell, MapCrystal},
    {"home_bg", {3, 5.333f}, HomeBackground},
    {"settings_icon", Cell, SettingsIcon},
    {"rate_icon", Cell, RateIcon},
    {"maps_bg", {3, 5.333f}, MapsBackground},
    {"map_island_0", {3, 2}, [](PaintCanvas& c) { MapIsland(c, 0); }},
    {"map_island_1", {3, 2}, [](PaintCanvas& c) { MapIsland(c, 1); }},
    {"map_island_2", {3, 2}, [](PaintCanvas& c) { MapIsland(c, 2); }},
    {"map_island_3", {3, 2}, [](PaintCanvas& c) { MapIsland(c, 3); }},
    {"map_island_4", {3, 2}, [](PaintCanvas& c) { MapIsland(c, 4); }},
    {"map_island_5", {3, 2}, [](PaintCanvas& c) { MapIsland(c, 5); }},
    {"map_island_soon", {3, 2}, [](PaintCanvas& c) { MapIsland(c, -1); }},
    {"padlock", Cell, Padlock},
    {"promo_panel", {4.6f, 1.3f}, PromoPanel},  // 1040 x 294 px on the reference screen
    {"promo_card", {0.9f, 1.15f}, PromoCard},
    {"promo_loading", {0.7f, 0.7f}, [](PaintCanvas& c) { PromoPicture(c, false); }},
    {"promo_placeholder", {0.7f, 0.7f}, [](PaintCanvas& c) { PromoPicture(c, true); }},
    {"promo_arrow_left", {0.5f, 0.5f}, [](PaintCanvas& c) { PromoArrow(c, true); }},
    {"promo_arrow_right", {0.5f, 0.5f}, [](PaintCanvas& c) { PromoArrow(c, false); }},
});

}  // namespace

// The span is a view of the static table, not a copy, so it stays valid until the program ends.
// Its rows come in the order written above.
std::span<const SpriteRecipe> SpriteCatalog::All() {
    return Recipes;
}

// Compares whole names from the top of the table, case included, so tile_Color1 is found and
// tile_color1 is not. The pointer leads into the static table, so a caller that needs a recipe
// often can keep it instead of searching again.
const SpriteRecipe* SpriteCatalog::Find(std::string_view name) {
    auto found = std::find_if(Recipes.begin(), Recipes.end(),
                              [name](const SpriteRecipe& r) { return r.Name == name; });
    // An unknown name gives null, and so does the empty name that the sprite_names lookups return
    // for a value without a picture, so callers must check the result before using it.
    return found == Recipes.end() ? nullptr : &*found;
}

// Goes through the table in order and never calls Paint, so it needs no canvas. The names handed
// over are views of string literals, so they stay valid even if the atlas keeps the views
// themselves.
void SpriteCatalog::Reserve(platform::SpriteAtlas& atlas) {
    for (const SpriteRecipe& recipe : Recipes) atlas.Reserve(recipe.Name, recipe.Size);
}

}  // namespace chainfall
