#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/runtime/engine.h"

namespace chainfall::platform {

float Canvas::ScaleFactor() const {
    return ScaleFactorFor(Engine::Current().screenSize, ReferenceResolution);
}

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference) {
    // The whole reference area stays on screen: a phone taller than 9:16 matches the width and
    // gains height, a wider window matches the height and gains width.
    if (reference.x <= 0 || reference.y <= 0) return 1;
    const float scale = std::min(screen.x / reference.x, screen.y / reference.y);
    return scale > 0 ? scale : 1;
}

Vec2 Canvas::Size() const {
    const Vec2 screen = Engine::Current().screenSize;
    const float s = ScaleFactor();
    return {screen.x / s, screen.y / s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    const float s = ScaleFactor();
    return {screen.x / s, (Engine::Current().screenSize.y - screen.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
    const float s = ScaleFactor();
    return {canvas.x * s, Engine::Current().screenSize.y - canvas.y * s};
}

}  // namespace chainfall::platform
