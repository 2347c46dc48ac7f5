#pragma once

#include <string>

#include "board/board_enums.h"
#include "platform/scene/object_template.h"

namespace chainfall::platform {
class GameObject;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

// The templates of the board's visuals, built in code. Each carries a sprite renderer (sprite by
// name from the engine's sprite provider; null until art is registered), the initial values of its
// entity where it has one, and its behaviour.
class BoardTemplates {
public:
    static platform::ObjectTemplate ColorTile(ColorTileType color);
    static platform::ObjectTemplate Blocker(BlockerType type);
    static platform::ObjectTemplate Collectible(CollectibleType type);
    static platform::ObjectTemplate Slot(SlotType type);
    static platform::ObjectTemplate HoleImage();
    static platform::ObjectTemplate Overlay(VinesCageType type);  // Vines, Cage or Jelly
    static platform::ObjectTemplate BackgroundSquare(bool light);
    static platform::ObjectTemplate ArrowDown();

    // Floors with a visual of their own. Vines, Cage and Jelly are drawn only by the overlay they
    // put on the tile: a floor under them would count the same obstacle twice when it breaks.
    static bool HasFloorVisual(SlotType type);
    // Floors that pin the tile above them (BlockSlotData). Only ice frozen under a cage does: once
    // the cage is broken the tile stays held until it is destroyed, which also breaks the ice.
    // Ice kinds stepped down by a hit are fresh visuals, so they must never carry it.
    static bool PinsTile(SlotType type);

    static constexpr const char* TileLayer = "Tile";
    static constexpr const char* SlotLayer = "Slot";
    static constexpr const char* BlockerLayer = "Blocker";
};

// Sorting orders of the board, back to front.
struct BoardSorting {
    static constexpr int Background = 0;
    static constexpr int Floor = 1;
    static constexpr int HoleImage = 2;
    static constexpr int Object = 10;
    static constexpr int Overlay = 11;
    static constexpr int Booster = 12;
    static constexpr int Arrows = 13;
    static constexpr int ArrowDown = 15;
};

// The named picture, or null when no sprite provider is set or it has no such sprite.
const platform::Sprite* FindSprite(const std::string& name);

}  // namespace chainfall
