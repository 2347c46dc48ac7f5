/*
 * Switches an image between two sprites; Awake takes the image from its own object, and without
 * one SetEnabled does nothing.
 */
#include "widgets/sprite_swapper.h"

#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"

namespace chainfall {

void SpriteSwapper::Awake() {
    image = Object().GetComponent<platform::Image>();
}

void SpriteSwapper::SetEnabled(bool spriteEnabled) {
    if (!image) return;
    image->sprite = spriteEnabled ? enabledSprite : disabledSprite;
}

}  // namespace chainfall
