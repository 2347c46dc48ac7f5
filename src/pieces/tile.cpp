/*
 * Switches a tile's child markers on and off to show its booster, and keeps at most one overlay
 * copy attached. The booster marker's active flag is itself the record that a booster is present,
 * so hiding the marker removes the booster. Enabling and disabling both reset the scale and drop
 * the overlay, so neither follows a tile into its next use.
 */
#include "pieces/tile.h"

#include "platform/scene/entity_link.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_template.h"

namespace chainfall {
namespace {

void Show(platform::GameObject* marker, bool shown) {
    if (marker) marker->SetActive(shown);
}

}  // namespace

bool Tile::AddBooster(BoosterType type) {
    if (type == BoosterType::Normal || HasBooster()) return false;
    Show(booster, true);
    // All four arrow sets are written here because RemoveBooster leaves them as they were.
    Show(horizontalArrows,
         type == BoosterType::Horizontal || type == BoosterType::Cross || type == BoosterType::Star);
    Show(verticalArrows,
         type == BoosterType::Vertical || type == BoosterType::Cross || type == BoosterType::Star);
    Show(diagonalLeftArrows, type == BoosterType::DiagonalLeft || type == BoosterType::Star);
    Show(diagonalRightArrows, type == BoosterType::DiagonalRight || type == BoosterType::Star);
    return true;
}

void Tile::RemoveBooster() {
    Show(booster, false);
}

bool Tile::HasBooster() const {
    return booster && booster->ActiveSelf();
}

void Tile::OnVines(const platform::ObjectTemplate& overlayTemplate) {
    // The old overlay must go first, or its pointer would be lost while the copy stayed on the
    // tile.
    DestroyVines();
    vines = &overlayTemplate.Instantiate(Object().GetScene(), &Object());
}

void Tile::DestroyVines() {
    if (!vines) return;
    platform::GameObject::Destroy(*vines);
    vines = nullptr;
}

platform::Entity Tile::GetEntity() const {
    return EntityOf(Object());
}

platform::Entity EntityOf(const platform::GameObject& visual) {
    const auto* link = visual.GetComponent<platform::EntityLink>();
    return link ? link->GetEntity() : platform::Entity::Null();
}

void Tile::OnEnable() {
    RemoveBooster();
    GetTransform().LocalScale = {1, 1, 1};
    DestroyVines();
}

void Tile::OnDisable() {
    GetTransform().LocalScale = {1, 1, 1};
    DestroyVines();
}

}  // namespace chainfall
