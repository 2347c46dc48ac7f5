/*
 * Renders catalog recipes to bitmaps and files them in an atlas under the recipe's name. Painting
 * by name skips a sprite that already has pixels, so PaintAll may follow any number of single
 * paints.
 */
#include "art/sprite_painter.h"

namespace chainfall {

platform::SpriteAtlas SpritePainter::CreateAtlas(float density) {
    platform::SpriteAtlas atlas(ReferencePixelsPerUnit * density);
    SpriteCatalog::Reserve(atlas);
    return atlas;
}

platform::Bitmap SpritePainter::Paint(const SpriteRecipe& recipe, float pixelsPerUnit) {
    PaintCanvas canvas(recipe.Size, pixelsPerUnit);
    recipe.Paint(canvas);
    return canvas.ToBitmap();
}

bool SpritePainter::Paint(std::string_view name, platform::SpriteAtlas& atlas) {
    const SpriteRecipe* recipe = SpriteCatalog::Find(name);
    if (!recipe) return false;
    if (atlas.HasPixels(name)) return true;
    // Reserving comes before adding, with the size in units; the atlas's density then decides the
    // bitmap's pixels.
    atlas.Reserve(recipe->Name, recipe->Size);
    return atlas.Add(name, Paint(*recipe, atlas.PixelsPerUnit())) != nullptr;
}

void SpritePainter::PaintAll(platform::SpriteAtlas& atlas) {
    for (const SpriteRecipe& recipe : SpriteCatalog::All()) Paint(recipe.Name, atlas);
}

}  // namespace chainfall
