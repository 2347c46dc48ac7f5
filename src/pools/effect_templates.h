#pragma once

#include "board/board_enums.h"
#include "platform/render/color.h"
#include "pools/object_template.h"

namespace chainfall {

// The templates of the board's effects. Particle effects play when taken from their pool and give
// themselves back after a while; the powerup and knife visuals are copied and destroyed by their
// users.
class EffectTemplates {
public:
    static ObjectTemplate ColorTileParticles(ColorTileType color);
    static ObjectTemplate SlotParticles(SlotType type);
    static ObjectTemplate BlockerParticles(BlockerType type);
    static ObjectTemplate CollectibleParticles(CollectibleType type);
    static ObjectTemplate BoosterBlast();
    static ObjectTemplate SelectionLine();
    static ObjectTemplate SelectionSparkle();
    static ObjectTemplate Crusher();
    static ObjectTemplate Bomb();
    static ObjectTemplate Knife(bool large);

    // Colour of each tile colour's selection line and sparkle.
    static platform::Color TileColor(ColorTileType color);
};

}  // namespace chainfall
