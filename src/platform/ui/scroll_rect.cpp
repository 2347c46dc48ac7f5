/*
 * Scrolls a content rect vertically with the finger and lets it coast after release. Drag() moves
 * the content and records a velocity, which Update() spends and decays once EndDrag() has cleared
 * the dragging flag. Both move through MoveBy(), which measures the drawn rects afresh and clamps
 * the result.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace chainfall::platform {

// Measured on the drawn rects, so it holds for any anchors and pivot of the content and while a
// popup's show animation scales the whole tree.
bool ScrollRect::Measure(Extent& out) const {
    const auto* viewport = Object().GetComponent<RectTransform>();
    if (!Content || !viewport) return false;
    const float own = Content->GetTransform().LocalScale.x;
    // The anchored position lies in the parent's space, so the content's own scale is divided out
    // and only the ancestors' scale remains.
    out.Scale = own != 0 ? Content->CanvasScale() / own : 0;
    if (out.Scale <= 0) return false;
    const Rect view = viewport->CanvasRect(), content = Content->CanvasRect();
    out.Offset = (content.y + content.height - view.y - view.height) / out.Scale;
    out.Max = std::max(0.f, content.height - view.height) / out.Scale;
    return true;
}

bool ScrollRect::MoveBy(float canvasDistance) {
    Extent e;
    if (!Measure(e)) return false;
    const float wanted = e.Offset + canvasDistance / e.Scale;
    const float allowed = std::clamp(wanted, 0.f, e.Max);
    Vec2 p = Content->AnchoredPosition();
    // Adds only the permitted change: at offset 10, a move of -30 at scale 1 wants -20, is clamped
    // to 0 and shifts by -10.
    p.y += allowed - e.Offset;
    Content->SetAnchoredPosition(p);
    return allowed == wanted;
}

void ScrollRect::BeginDrag(Vec2 point) {
    dragging = true;
    lastY = point.y;
    Velocity = 0;
    resting = 0;
}

void ScrollRect::Drag(Vec2 point, float dt) {
    if (!dragging) return;
    const float dy = point.y - lastY;
    lastY = point.y;
    MoveBy(dy);
    if (dt <= 0) return;
    if (dy != 0) {
        Velocity = dy / dt;
        resting = 0;
    } else if ((resting += dt) >= RestSeconds) {
        Velocity = 0;
    }
}

void ScrollRect::EndDrag() {
    dragging = false;
}

float ScrollRect::VerticalNormalizedPosition() const {
    Extent e;
    if (!Measure(e) || e.Max <= 0) return 0;
    return std::clamp(1 - e.Offset / e.Max, 0.f, 1.f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Extent e;
    if (!Measure(e)) return;
    Vec2 p = Content->AnchoredPosition();
    p.y += (1 - std::clamp(value, 0.f, 1.f)) * e.Max - e.Offset;
    Content->SetAnchoredPosition(p);
    Velocity = 0;
}

void ScrollRect::Update(float dt) {
    if (dragging) return;
    if (std::fabs(Velocity) < 1) {
        Velocity = 0;
        MoveBy(0);  // the content may have been resized or moved by code
        return;
    }
    if (!MoveBy(Velocity * dt)) Velocity = 0;
    // The power makes the decay independent of frame rate: at 0.135, two half-second steps take
    // 1000 to about 367 and then 135, as one full second does.
    Velocity *= std::pow(DecelerationRate, dt);
}

}  // namespace chainfall::platform
