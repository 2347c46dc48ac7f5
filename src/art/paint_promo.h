#pragma once

// The promotion panel on Home (paint_promo.cpp): its glassy plate, the cards its items stand on,
// the frame shown while a picture loads or in place of one that failed, and the page arrows.

#include "art/paint_canvas.h"

namespace chainfall::paintings {

void PromoPanel(PaintCanvas& canvas);
void PromoCard(PaintCanvas& canvas);
// A picture frame with hills and a sun; `failed` crosses it out in grey.
void PromoPicture(PaintCanvas& canvas, bool failed);
// Pointing right, or left when `left`.
void PromoArrow(PaintCanvas& canvas, bool left);

}  // namespace chainfall::paintings
