#include "platform/ui/canvas.h"

#include "platform/runtime/engine.h"

namespace chainfall::platform {

float Canvas::ScaleFactor() const {
    // Match the height: the window keeps the portrait aspect, so width follows.
    const Vec2 screen = Engine::Current().screenSize;
    return ReferenceResolution.y > 0 ? screen.y / ReferenceResolution.y : 1;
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
