#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace chainfall::platform {

float ScrollRect::MaxOffset() const {
    const auto* viewport = Object().GetComponent<RectTransform>();
    if (!Content || !viewport) return 0;
    return std::max(0.f, Content->Size().y - viewport->Size().y);
}

void ScrollRect::Clamp() {
    if (!Content) return;
    Vec2 p = Content->AnchoredPosition();
    p.y = std::clamp(p.y, -MaxOffset(), 0.f);
    Content->SetAnchoredPosition(p);
}

void ScrollRect::BeginDrag(Vec2 point) {
    dragging = true;
    lastY = point.y;
    Velocity = 0;
}

void ScrollRect::Drag(Vec2 point, float dt) {
    if (!dragging || !Content) return;
    const float dy = point.y - lastY;
    lastY = point.y;
    Vec2 p = Content->AnchoredPosition();
    p.y += dy;
    Content->SetAnchoredPosition(p);
    Clamp();
    if (dt > 0) Velocity = dy / dt;
}

void ScrollRect::EndDrag() { dragging = false; }

float ScrollRect::VerticalNormalizedPosition() const {
    const float max = MaxOffset();
    if (!Content || max <= 0) return 0;
    return std::clamp(1 + Content->AnchoredPosition().y / max, 0.f, 1.f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    if (!Content) return;
    Vec2 p = Content->AnchoredPosition();
    p.y = (std::clamp(value, 0.f, 1.f) - 1) * MaxOffset();
    Content->SetAnchoredPosition(p);
    Velocity = 0;
}

void ScrollRect::Update(float dt) {
    if (dragging || !Content || std::fabs(Velocity) < 1) return;
    Vec2 p = Content->AnchoredPosition();
    p.y += Velocity * dt;
    Content->SetAnchoredPosition(p);
    Velocity *= std::pow(DecelerationRate, dt);
    Clamp();
}

}  // namespace chainfall::platform
