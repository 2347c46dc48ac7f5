#include "art/game_art.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "art/game_art_paintings.h"
#include "art/paint_powerups.h"
#include "art/sprite_catalog.h"
#include "art/sprite_painter.h"

namespace chainfall {
namespace {

using platform::Vec2;

// Names the board's templates use, and the catalogue sprite each stands for. Ice frozen under
// vines, a cage or jelly shows as plain ice of the same strength: the overlay is drawn on top.
constexpr auto Aliases = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"background_light", "cell_bg_light"},
    {"background_dark", "cell_bg_dark"},
    {"arrow_down", "down_arrow"},
    {"slot_Ice_Vines", "slot_Ice"},
    {"slot_Ice_Vines2", "slot_Ice2"},
    {"slot_Ice_Vines3", "slot_Ice3"},
    {"slot_Ice_Cage", "slot_Ice"},
    {"slot_Ice_Cage2", "slot_Ice2"},
    {"slot_Ice_Cage3", "slot_Ice3"},
    {"slot_Ice_Jelly", "slot_Ice"},
    {"slot_Ice_Jelly2", "slot_Ice2"},
    {"slot_Ice_Jelly3", "slot_Ice3"},
});

// Interface pictures painted at the width the in-level screen draws them (reference pixels):
// drawn pixel for pixel they stay sharp and are far cheaper to draw than stretched ones.
constexpr auto DrawnWidths = std::to_array<std::pair<std::string_view, float>>({
    {"game_bg", 1080},
    {"hud_plate", 1080},
    {"goals_panel", 730},
    {"moves_badge", 236},
    {"label_pill", 340},
    {"bar_bg", 594},  // the score bar, 440 wide in a widget shown 1.35 times larger
    {"bar_fill", 594},
    {"level_played", 150},  // the level map's buttons; the current one is shown 1.2 times larger
    {"level_current", 180},
    {"level_locked", 150},
    {"map_dot", 36},
    {"map_avatar", 130},
    {"map_patch", 400},
});

// The same for the screens outside a level: their backdrops and the map screen's islands.
constexpr auto MenuDrawnWidths = std::to_array<std::pair<std::string_view, float>>({
    {"home_bg", 1080},
    {"maps_bg", 1080},
    {"map_island_0", 600},
    {"map_island_1", 600},
    {"map_island_2", 600},
    {"map_island_3", 600},
    {"map_island_4", 600},
    {"map_island_5", 600},
    {"map_island_soon", 600},
    {"promo_panel", 1040},
    {"promo_card", 200},
    {"promo_loading", 150},
    {"promo_placeholder", 150},
    {"promo_arrow_left", 80},
    {"promo_arrow_right", 80},
});

float PaintPixelsPerUnit(const SpriteRecipe& recipe, float cellPixels, float density) {
    for (const auto& widths : {std::span<const std::pair<std::string_view, float>>(DrawnWidths),
                               std::span<const std::pair<std::string_view, float>>(MenuDrawnWidths)})
        for (const auto& [name, width] : widths)
            if (name == recipe.Name && recipe.Size.x > 0) return width * density / recipe.Size.x;
    return cellPixels;
}

// Effects' and the powerup bar's pictures, sized in catalogue units (one cell) like the catalogue's.
struct Extra {
    std::string_view Name;
    Vec2 Size;
    void (*Paint)(PaintCanvas&);
};
constexpr auto Extras = std::to_array<Extra>({
    {"crusher", {1, 1}, game_paintings::Crusher},
    {"bomb", {1, 1}, game_paintings::Bomb},
    {"powerup_swap", {1, 1}, game_paintings::Swap},
    {"powerup_colorbomb", {1, 1}, game_paintings::ColorBomb},
    {"powerup_slot", {2, 2}, game_paintings::PowerupSlot},
    {"powerup_slot_locked", {2, 2}, game_paintings::PowerupSlotLocked},
});

}  // namespace

GameArt::GameArt(float density) : atlas(ReferenceCellPixels * std::max(density, MinDensity) / CellWorldSize) {
    density = std::max(density, MinDensity);
    const float cellPixels = ReferenceCellPixels * density;
    PaintCatalogue(cellPixels, density);
    PaintBoardExtras(cellPixels);
}

void GameArt::PaintCatalogue(float cellPixels, float density) {
    for (const SpriteRecipe& recipe : SpriteCatalog::All()) {
        atlas.Reserve(recipe.Name, recipe.Size * CellWorldSize);
        atlas.Add(recipe.Name, SpritePainter::Paint(recipe, PaintPixelsPerUnit(recipe, cellPixels, density)));
    }
    for (const Extra& extra : Extras) {
        atlas.Reserve(extra.Name, extra.Size * CellWorldSize);
        PaintCanvas canvas(extra.Size, cellPixels);
        extra.Paint(canvas);
        atlas.Add(extra.Name, canvas.ToBitmap());
    }
}

// The drag line is stretched between cell centres: its piece stands on the start point and
// reaches up, so the picture's visible half is its upper one.
void GameArt::PaintBoardExtras(float cellPixels) {
    const Vec2 size{0.12f * CellWorldSize, 2 * LinePieceLength};
    PaintCanvas canvas(size, cellPixels / CellWorldSize);
    game_paintings::SelectionLine(canvas);
    atlas.Reserve("selection_line", size);
    atlas.Add("selection_line", canvas.ToBitmap());
}

const platform::Sprite* GameArt::FindRemotePicture(std::string_view key) const {
    return atlas.Find(std::string(RemotePrefix) + std::string(key));
}

const platform::Sprite* GameArt::AddRemotePicture(std::string_view key, const platform::Bitmap& picture) {
    if (const platform::Sprite* known = FindRemotePicture(key)) return known;
    if (remotePictures >= MaxRemotePictures) return nullptr;
    const platform::Sprite* added = atlas.Add(std::string(RemotePrefix) + std::string(key), picture);
    remotePictures += added != nullptr;
    return added;
}

const platform::Sprite* GameArt::Find(std::string_view name) const {
    if (const platform::Sprite* sprite = atlas.Find(name)) return sprite;
    for (const auto& [alias, real] : Aliases)
        if (alias == name) return atlas.Find(real);
    return nullptr;
}

platform::Bitmap GameArt::PaintIcon(int size) {
    PaintCanvas canvas({1, 1}, float(std::max(size, 1)));
    game_paintings::Icon(canvas);
    return canvas.ToBitmap();
}

}  // namespace chainfall
