#pragma once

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
class RectTransform : public Component {
public:
    Vec2 AnchorMin{0.5f, 0.5f}, AnchorMax{0.5f, 0.5f}, Pivot{0.5f, 0.5f};
    Vec2 SizeDelta{100, 100};

    void SetAnchoredPosition(Vec2 p);
    Vec2 AnchoredPosition() const;
    // Fills the parent (anchors 0..1, no size delta).
    void Stretch();

    Vec2 Size() const;                          // unscaled size in canvas units
    Rect CanvasRect() const;                    // scaled, in canvas units
    Vec2 ToCanvas(Vec2 fromPivot) const;        // a point relative to the pivot, to canvas units
    float CanvasScale() const;                  // accumulated local scale
    Canvas* GetCanvas() const;

private:
    Vec2 PivotInParent(Rect parentRect) const;
    Rect ParentRect() const;
    const RectTransform* ParentRectTransform() const;
};

}  // namespace chainfall::platform
