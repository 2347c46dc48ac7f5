#pragma once

#include <string_view>

#include "art/sprite_catalog.h"
#include "platform/render/bitmap.h"
#include "platform/render/sprite_atlas.h"

namespace chainfall {

// Paints catalog sprites into an atlas at the atlas's pixel density, all at once at start-up
// or one by one when a sprite is first needed.
class SpritePainter {
public:
    static constexpr float ReferencePixelsPerUnit = 100;

    // An atlas for a screen of the given density (1 = reference pixels), with every catalog
    // sprite already named and sized.
    static platform::SpriteAtlas CreateAtlas(float density);

    static platform::Bitmap Paint(const SpriteRecipe& recipe, float pixelsPerUnit);
    // False for a name the catalog does not know; true if the sprite has (now) got its pixels.
    static bool Paint(std::string_view name, platform::SpriteAtlas& atlas);
    // Paints every catalog sprite the atlas has no pixels for yet.
    static void PaintAll(platform::SpriteAtlas& atlas);
};

}  // namespace chainfall
