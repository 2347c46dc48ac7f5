#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace chainfall::platform {

// Root of a screen-space UI tree, scaled so that the reference resolution just fits the screen.
class Canvas final : public Component {
public:
    Canvas() { ListInScene(); }

    Vec2 ReferenceResolution{1080, 1920};
    int SortingOrder = 0;

    float ScaleFactor() const;  // screen pixels per canvas unit
    Vec2 Size() const;          // canvas units
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
};

}  // namespace chainfall::platform
