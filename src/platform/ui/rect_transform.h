#pragma once

#include <utility>

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace chainfall::platform {

class Canvas;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// Layout of a UI element inside its parent, in canvas units (reference pixels, y up, origin at the
// canvas's bottom-left). The anchored position is the object's local position.
class RectTransform final : public Component {
public:
    Vec2 AnchorMin{0.5f, 0.5f}, AnchorMax{0.5f, 0.5f}, Pivot{0.5f, 0.5f};
    Vec2 SizeDelta{100, 100};

    void SetAnchoredPosition(Vec2 p);
    Vec2 AnchoredPosition() const;
    // Fills the parent (anchors 0..1, no size delta).
    void Stretch();

    Vec2 Size() const;                    // unscaled size in canvas units
    Rect CanvasRect() const;              // scaled, in canvas units
    Vec2 CanvasCentre() const;            // the middle of CanvasRect
    Vec2 ToCanvas(Vec2 fromPivot) const;  // a point relative to the pivot, to canvas units
    float CanvasScale() const;            // accumulated local scale
    // CanvasCentre() and CanvasScale() from one walk up the parents, for what asks every frame.
    std::pair<Vec2, float> CanvasCentreAndScale() const;
    Canvas* GetCanvas() const;

private:
    // The size, and where points relative to the pivot fall on the canvas.
    struct Placement {
        Vec2 size, origin, scale;
        Vec2 ToCanvas(Vec2 p) const { return {origin.x + p.x * scale.x, origin.y + p.y * scale.y}; }
    };
    // Worked out from the canvas down, in one walk up the parents.
    Placement Place() const;
    Vec2 PivotInParent(Rect parentRect) const;
    // The nearest ancestor with a rect; without one, the canvas the way up met first, if any.
    struct Parent {
        const RectTransform* rect = nullptr;
        const Canvas* canvas = nullptr;
    };
    Parent FindParent() const;
};

}  // namespace chainfall::platform
