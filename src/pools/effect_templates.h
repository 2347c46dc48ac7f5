#pragma once

#include "board/board_enums.h"
#include "platform/render/color.h"
#include "platform/scene/object_template.h"

namespace chainfall {

// The templates of the board's effects. Particle effects play when taken from their pool and give
// themselves back after a while; the powerup and knife visuals are copied and destroyed by their
// users.
class EffectTemplates {
public:
    static platform::ObjectTemplate ColorTileParticles(ColorTileType color);
    static platform::ObjectTemplate SlotParticles(SlotType type);
    static platform::ObjectTemplate BlockerParticles(BlockerType type);
    static platform::ObjectTemplate CollectibleParticles(CollectibleType type);
    static platform::ObjectTemplate BoosterBlast();
    static platform::ObjectTemplate SelectionLine();
    static platform::ObjectTemplate SelectionSparkle();
    static platform::ObjectTemplate Crusher();
    static platform::ObjectTemplate Bomb();
    static platform::ObjectTemplate Knife(bool large);
    // A bright streak across a cell the knife cuts; its user turns it.
    static platform::ObjectTemplate KnifeSlash();

    // Colour of each tile colour's selection line and sparkle.
    static platform::Color TileColor(ColorTileType color);
};

}  // namespace chainfall
