/*
 * Tints one picture, looking up the object's own renderer on first use and keeping it afterwards.
 */
#include "pieces/selection_line.h"

#include "platform/scene/game_object.h"
#include "platform/scene/sprite_renderer.h"

namespace chainfall {

void SelectionLine::SetColor(platform::Color color) {
    if (!sprite) sprite = Object().GetComponent<platform::SpriteRenderer>();
    if (sprite) sprite->color = color;
}

}  // namespace chainfall
