#pragma once

// The pictures of the powerup bar: the two tools that have no board effect of their own (swap,
// colour bomb) and the button's background, usable and locked. Each paints into a canvas already
// sized for it.

#include "art/paint_canvas.h"

namespace chainfall::game_paintings {

void Swap(PaintCanvas& canvas);
void ColorBomb(PaintCanvas& canvas);
void PowerupSlot(PaintCanvas& canvas);
void PowerupSlotLocked(PaintCanvas& canvas);

}  // namespace chainfall::game_paintings
