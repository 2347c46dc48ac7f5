#pragma once

// The screens outside a level (paint_home.cpp): the home screen's sky and hills, its round
// settings and rate buttons, and the map-selection screen's sea with one island per map.

#include "art/paint_canvas.h"

namespace chainfall::paintings {

void HomeBackground(PaintCanvas& canvas);
void SettingsIcon(PaintCanvas& canvas);
void RateIcon(PaintCanvas& canvas);
void MapsBackground(PaintCanvas& canvas);
// Map 0..5 in its own colours; any other index is the grey island of a map still to come.
void MapIsland(PaintCanvas& canvas, int map);
void Padlock(PaintCanvas& canvas);

}  // namespace chainfall::paintings
