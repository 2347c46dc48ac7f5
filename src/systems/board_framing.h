#pragma once

#include "platform/scene/math.h"

namespace chainfall::platform {
class Camera;
class Scene;
}  // namespace chainfall::platform

namespace chainfall {

// The board camera: a root object "BoardCamera" of `scene` with an orthographic camera.
platform::Camera& CreateBoardCamera(platform::Scene& scene);

// Orthographic size that fits a board of width x height cells on a screen of the given pixels:
// 2.5 per cell of the larger side (at most 8), less for tall boards, more for long screens.
float BoardCameraSize(int width, int height, platform::Vec2 screenPixels);

// How far below the lowest cell of a column its down arrow sits, in cell heights.
constexpr float kArrowDownOffset = 1 / 1.5f;

}  // namespace chainfall
