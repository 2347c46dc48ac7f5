#pragma once

#include "platform/scene/math.h"

namespace chainfall::platform {
class Camera;
class Scene;
}  // namespace chainfall::platform

namespace chainfall {

// The board camera: a root object "BoardCamera" of `scene` with an orthographic camera.
platform::Camera& CreateBoardCamera(platform::Scene& scene);

// The part of the in-level screen the board is framed in, in canvas units (pixels of the
// 1080 x 1920 reference screen): under the top bar, over the powerup bar, inside the side margins.
// The bars are laid out from these numbers too.
struct BoardBand {
    static constexpr float TopBar = 565;      // the top bar's height, from the screen's top edge
    static constexpr float PowerupBar = 295;  // the powerup bar's top, from the screen's bottom edge
    static constexpr float Side = 40;         // left and right of the board
    static constexpr float Gap = 30;          // between the board and a bar: room for the outline
    static constexpr float MaxCell = 150;     // small boards keep tiles of a familiar size
    // The smallest cell still read and touched with ease; the largest board the loader accepts
    // gets at least this on every screen.
    static constexpr float MinCell = 64;
};

// Where a board lands on a screen. The camera looks at the origin; the board's centre column is
// at x = 0 and its centre row at y = CentreY.
struct BoardFrame {
    float CameraSize = 5;  // orthographic size: half the view height in world units
    float CentreY = 0;
    float CellUnits = 0;  // a cell's side in canvas units
};

// The board of width x height cells, each cell `cell` world units, as large as fits in the band
// (cells at most MaxCell), centred in it, on a screen of the given pixels (the reference screen
// when none is given).
BoardFrame FrameBoard(int width, int height, platform::Vec2 cell, platform::Vec2 screenPixels);

// How far below the lowest cell of a column its down arrow sits, in cell heights.
constexpr float kArrowDownOffset = 1 / 1.5f;

}  // namespace chainfall
