/*
 * Describes how each board visual is assembled, as a name paired with a function that fills in an
 * empty object. Making a template touches no scene object: sprites are looked up and components
 * added only when that function runs on an instance. The picture comes first, because collider
 * sizes are taken from the renderer's draw size, and entity values and behaviours follow. Two
 * predicates on the slot kind decide which floors have a visual and which hold the tile above
 * them, and the pool setup relies on the first of them.
 */
#include "pools/board_templates.h"

#include <algorithm>

#include "board/board_data.h"
#include "pieces/blocker.h"
#include "pieces/collectible.h"
#include "pieces/slot.h"
#include "pieces/tile.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/scene/animator.h"
#include "platform/scene/collider2d.h"
#include "platform/scene/entity_link.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sprite_renderer.h"

namespace chainfall {
namespace {

using platform::GameObject;

// Returns the new renderer so that callers can size a collider from what it draws.
platform::SpriteRenderer& AddRenderer(GameObject& object, const std::string& sprite, int sortingOrder) {
    return object.AddComponent<platform::SpriteRenderer>(FindSprite(sprite), sortingOrder);
}

// A hidden child showing one picture (booster marker, arrows).
GameObject& Marker(GameObject& parent, const std::string& name, const std::string& sprite, int sortingOrder) {
    // The child starts switched off and stays hidden until its owner activates it.
    GameObject& marker = parent.CreateChild(name);
    AddRenderer(marker, sprite, sortingOrder);
    marker.SetActive(false);
    return marker;
}

// A picked visual: a box the size of its cell on the given layer.
void AddCellCollider(GameObject& object, const platform::SpriteRenderer& renderer, const char* layer) {
    object.Layer = layer;
    platform::Collider2D::Box(object, renderer.DrawSize());
}

// Object names and sprite names differ only in the prefix's case: "Blocker_" names the template
// and "blocker_" the picture, both followed by the kind's text. The picture must be registered
// under exactly that name.
template <class Kind>
std::string SpriteName(const char* prefix, Kind kind) {
    return std::string(prefix) + std::string(ToString(kind));
}

}  // namespace

const platform::Sprite* FindSprite(const std::string& name) {
    // The provider is read on each call and nothing is cached, so a provider set later serves
    // later lookups, while renderers already built keep the pointer they were given.
    const platform::SpriteProvider* sprites = platform::Engine::Current().sprites;
    return sprites ? sprites->Find(name) : nullptr;
}

platform::ObjectTemplate BoardTemplates::ColorTile(ColorTileType color) {
    // The colour is captured by value because the function runs after this call has returned.
    return {SpriteName("Tile_", color), [color](GameObject& go) {
                auto& renderer = AddRenderer(go, SpriteName("tile_", color), BoardSorting::Object);
                go.Layer = TileLayer;
                const platform::Vec2 size = renderer.DrawSize();
                // The radius comes from the shorter side: a picture of 1.0 by 1.2 gives 0.45, a
                // circle 0.9 wide that leaves 0.05 free at either side, so neighbouring tiles'
                // touch areas do not meet.
                platform::Collider2D::Circle(go, 0.45f * std::min(size.x, size.y));
                auto& link = go.AddComponent<platform::EntityLink>();
                // Starting values for the tile's entity: its own colour, no vines or cage, and a
                // default position.
                link.AddProxy(TileData{color, VinesCageType::None});
                link.AddProxy(TilePosition{});
                go.AddComponent<platform::Animator>();
                auto& tile = go.AddComponent<Tile>();
                // Pictures only: unwatched, a tile shows its boosters without them.
                if (!platform::Engine::Current().presentation) return;
                // The arrows sit on the booster marker, so hiding the marker hides them too.
                tile.booster = &Marker(go, "Booster", "booster_marker", BoardSorting::Booster);
                // Each arrow starts hidden on its own account, so showing the marker alone reveals
                // no arrow: both the marker and the wanted arrow must be active.
                tile.horizontalArrows =
                    &Marker(*tile.booster, "HorizontalArrows", "arrow_horizontal", BoardSorting::Arrows);
                tile.verticalArrows =
                    &Marker(*tile.booster, "VerticalArrows", "arrow_vertical", BoardSorting::Arrows);
                tile.diagonalLeftArrows =
                    &Marker(*tile.booster, "DiagonalLeftArrows", "arrow_diagonal_left", BoardSorting::Arrows);
                tile.diagonalRightArrows = &Marker(*tile.booster, "DiagonalRightArrows",
                                                   "arrow_diagonal_right", BoardSorting::Arrows);
            }};
}

platform::ObjectTemplate BoardTemplates::Blocker(BlockerType type) {
    return {SpriteName("Blocker_", type), [type](GameObject& go) {
                auto& renderer = AddRenderer(go, SpriteName("blocker_", type), BoardSorting::Object);
                AddCellCollider(go, renderer, BlockerLayer);
                auto& link = go.AddComponent<platform::EntityLink>();
                link.AddProxy(BlockerData{type});
                link.AddProxy(TilePosition{});
                go.AddComponent<platform::Animator>();
                // The qualifier is needed: inside a BoardTemplates member, plain Blocker means the
                // template function, not the behaviour. The same holds for Collectible and Slot
                // below.
                go.AddComponent<chainfall::Blocker>(type);
            }};
}

// Built like a blocker but with no collider and no layer, so collider picking does not find it.
platform::ObjectTemplate BoardTemplates::Collectible(CollectibleType type) {
    return {SpriteName("Collectible_", type), [type](GameObject& go) {
                AddRenderer(go, SpriteName("collectible_", type), BoardSorting::Object);
                auto& link = go.AddComponent<platform::EntityLink>();
                link.AddProxy(CollectibleData{type});
                link.AddProxy(TilePosition{});
                go.AddComponent<platform::Animator>();
                go.AddComponent<chainfall::Collectible>(type);
            }};
}

platform::ObjectTemplate BoardTemplates::Slot(SlotType type) {
    return {SpriteName("Slot_", type), [type](GameObject& go) {
                auto& renderer = AddRenderer(go, SpriteName("slot_", type), BoardSorting::Floor);
                AddCellCollider(go, renderer, SlotLayer);
                // Only pinning floors get an entity link here. Other floors have none, so code
                // that handles slots cannot count on finding one.
                if (PinsTile(type)) go.AddComponent<platform::EntityLink>().AddProxy(BlockSlotData{});
                go.AddComponent<chainfall::Slot>(type);
            }};
}

// Carries a position for its entity but has neither collider nor behaviour.
platform::ObjectTemplate BoardTemplates::HoleImage() {
    return {"HoleImage", [](GameObject& go) {
                AddRenderer(go, "hole_image", BoardSorting::HoleImage);
                go.AddComponent<platform::EntityLink>().AddProxy(TilePosition{});
            }};
}

platform::ObjectTemplate BoardTemplates::Overlay(VinesCageType type) {
    // A picture alone, with no entity or collider. It sorts at 11, between the tile at 10 and the
    // booster marker at 12, so it covers the tile but not its booster.
    return {SpriteName("Overlay_", type),
            [type](GameObject& go) { AddRenderer(go, SpriteName("overlay_", type), BoardSorting::Overlay); }};
}

// Both shades share one sorting order, behind the floors, and differ only in name and sprite.
platform::ObjectTemplate BoardTemplates::BackgroundSquare(bool light) {
    return {light ? "BackgroundLight" : "BackgroundDark", [light](GameObject& go) {
                AddRenderer(go, light ? "background_light" : "background_dark", BoardSorting::Background);
            }};
}

platform::ObjectTemplate BoardTemplates::ArrowDown() {
    return {"ArrowDown", [](GameObject& go) { AddRenderer(go, "arrow_down", BoardSorting::ArrowDown); }};
}

// Written as a list of exceptions: a new slot kind counts as having a floor visual, and so gets a
// pool and needs a slot_ picture, unless it is added here.
bool BoardTemplates::HasFloorVisual(SlotType type) {
    return type != SlotType::Normal && type != SlotType::Vines && type != SlotType::Cage &&
           type != SlotType::Jelly;
}

// Written the other way round, as a list of the kinds that pin: plain ice and any new kind give
// false until named here.
bool BoardTemplates::PinsTile(SlotType type) {
    return type == SlotType::Ice_Cage || type == SlotType::Ice_Cage2 || type == SlotType::Ice_Cage3;
}

}  // namespace chainfall
