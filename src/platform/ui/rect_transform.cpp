#include "platform/ui/rect_transform.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace chainfall::platform {

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec3& local = GetTransform().LocalPosition;
    local.x = p.x;
    local.y = p.y;
}

Vec2 RectTransform::AnchoredPosition() const { return GetTransform().LocalPosition.xy(); }

void RectTransform::Stretch() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    SizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

const RectTransform* RectTransform::ParentRectTransform() const {
    for (GameObject* p = Object().Parent(); p; p = p->Parent()) {
        if (p->GetComponent<Canvas>()) return nullptr;
        if (auto* rt = p->GetComponent<RectTransform>()) return rt;
    }
    return nullptr;
}

Canvas* RectTransform::GetCanvas() const { return Object().GetComponentInParent<Canvas>(); }

Rect RectTransform::ParentRect() const {
    if (const RectTransform* parent = ParentRectTransform()) {
        const Vec2 size = parent->Size();
        return {-size.x * parent->Pivot.x, -size.y * parent->Pivot.y, size.x, size.y};
    }
    const Canvas* canvas = GetCanvas();
    const Vec2 size = canvas ? canvas->Size() : Vec2{1080, 1920};
    return {0, 0, size.x, size.y};
}

Vec2 RectTransform::Size() const {
    const Rect parent = ParentRect();
    return {parent.width * (AnchorMax.x - AnchorMin.x) + SizeDelta.x,
            parent.height * (AnchorMax.y - AnchorMin.y) + SizeDelta.y};
}

Vec2 RectTransform::PivotInParent(Rect parent) const {
    const Vec2 aMin{parent.x + parent.width * AnchorMin.x, parent.y + parent.height * AnchorMin.y};
    const Vec2 aMax{parent.x + parent.width * AnchorMax.x, parent.y + parent.height * AnchorMax.y};
    return aMin + Vec2{(aMax.x - aMin.x) * Pivot.x, (aMax.y - aMin.y) * Pivot.y} + AnchoredPosition();
}

Vec2 RectTransform::ToCanvas(Vec2 fromPivot) const {
    const Vec3 scale = GetTransform().LocalScale;
    const Vec2 inParent = PivotInParent(ParentRect()) + Vec2{fromPivot.x * scale.x, fromPivot.y * scale.y};
    if (const RectTransform* parent = ParentRectTransform()) return parent->ToCanvas(inParent);
    return inParent;
}

float RectTransform::CanvasScale() const {
    const float own = GetTransform().LocalScale.x;
    const RectTransform* parent = ParentRectTransform();
    return parent ? own * parent->CanvasScale() : own;
}

Rect RectTransform::CanvasRect() const {
    const Vec2 size = Size();
    const Vec2 a = ToCanvas({-size.x * Pivot.x, -size.y * Pivot.y});
    const Vec2 b = ToCanvas({size.x * (1 - Pivot.x), size.y * (1 - Pivot.y)});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace chainfall::platform
