#pragma once

#include <span>
#include <string_view>

#include "art/paint_canvas.h"
#include "platform/render/sprite_atlas.h"

namespace chainfall {

// How to make one sprite: its name, its size in world units (a board cell is 1 x 1) and the
// function that paints it into a canvas of that size.
struct SpriteRecipe {
    using PaintFunction = void (*)(PaintCanvas&);

    std::string_view Name;
    platform::Vec2 Size;
    PaintFunction Paint;
};

// Every sprite the game uses. Sizes are known without painting, so board layout works headless.
class SpriteCatalog {
public:
    static std::span<const SpriteRecipe> All();
    static const SpriteRecipe* Find(std::string_view name);
    // Names every sprite in the atlas with its size; pixels come later (or never, headless).
    static void Reserve(platform::SpriteAtlas& atlas);
};

}  // namespace chainfall
