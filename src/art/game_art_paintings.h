#pragma once

// The pictures GameArt adds to the catalogue's: the powerups shown on the board, the drag line
// and the window icon. Each paints into a canvas already sized for it.

#include "art/paint_canvas.h"

namespace chainfall::game_paintings {

void Crusher(PaintCanvas& canvas);
void Bomb(PaintCanvas& canvas);
// A white rounded bar over the upper half of the canvas, tinted with the chain's colour.
void SelectionLine(PaintCanvas& canvas);
void Icon(PaintCanvas& canvas);

}  // namespace chainfall::game_paintings
