#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace chainfall::platform {

// Root of a screen-space UI tree, scaled so that the reference resolution just fits the screen.
class Canvas final : public Component {
public:
    Canvas() { ListInScene(); }

    static constexpr Vec2 ReferenceSize{1080, 1920};  // the screen the UI is laid out for
    Vec2 ReferenceResolution = ReferenceSize;
    int SortingOrder = 0;

    float ScaleFactor() const;  // screen pixels per canvas unit
    // The same rule for any screen: the reference area just fits.
    static float ScaleFactorFor(Vec2 screen, Vec2 reference);
    Vec2 Size() const;  // canvas units
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
};

}  // namespace chainfall::platform
