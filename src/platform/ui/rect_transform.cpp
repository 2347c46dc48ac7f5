/*
 * Turns anchors, pivot, size delta and local scale into sizes and points on the canvas. Place()
 * does the main work: it asks FindParent() for the element above, recurses up to the canvas and
 * combines sizes, pivot positions and scales on the way back down. The size, centre and rectangle
 * queries read their answers off the placement it returns. Nothing is stored between calls, so a
 * change to an ancestor shows in the next query.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace chainfall::platform {

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec3& local = GetTransform().LocalPosition;
    local.x = p.x;
    local.y = p.y;
}

Vec2 RectTransform::AnchoredPosition() const {
    return GetTransform().LocalPosition.xy();
}

void RectTransform::Stretch() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    SizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

// Layout asks this at every level of every query: one pass over each parent's components.
RectTransform::Parent RectTransform::FindParent() const {
    // A canvas ends the search at once, while a rect waits until its object's components have all
    // been scanned. So an object holding both counts as the canvas, whatever order its components
    // are in.
    for (GameObject* p = Object().Parent(); p; p = p->Parent()) {
        const RectTransform* rect = nullptr;
        for (const auto& c : p->Components()) {
            if (const Canvas* canvas = c->As<Canvas>()) return {nullptr, canvas};
            if (!rect) rect = c->As<RectTransform>();
        }
        if (rect) return {rect, nullptr};
    }
    return {};
}

Canvas* RectTransform::GetCanvas() const {
    return Object().GetComponentInParent<Canvas>();
}

RectTransform::Placement RectTransform::Place() const {
    Rect parentRect;
    Placement parent{{}, {0, 0}, {1, 1}};  // the canvas itself
    const Parent above = FindParent();
    if (above.rect) {
        parent = above.rect->Place();
        // Measured from the parent's pivot, as ToCanvas() expects: a 200 by 100 parent with a
        // centred pivot becomes {-100, -50, 200, 100}.
        parentRect = {-parent.size.x * above.rect->Pivot.x, -parent.size.y * above.rect->Pivot.y,
                      parent.size.x, parent.size.y};
    } else {
        const Canvas* own = Object().GetComponent<Canvas>();
        const Canvas* canvas = own ? own : above.canvas;
        const Vec2 size = canvas ? canvas->Size() : Vec2{1080, 1920};
        parentRect = {0, 0, size.x, size.y};
    }
    // The anchors take a share of the parent and SizeDelta adds to it: anchors 0..1 with a delta
    // of -40 in a width of 1080 give 1040.
    const Vec2 size{parentRect.width * (AnchorMax.x - AnchorMin.x) + SizeDelta.x,
                    parentRect.height * (AnchorMax.y - AnchorMin.y) + SizeDelta.y};
    const Vec3 scale = GetTransform().LocalScale;
    return {size,
            parent.ToCanvas(PivotInParent(parentRect)),
            {scale.x * parent.scale.x, scale.y * parent.scale.y}};
}

Vec2 RectTransform::Size() const {
    return Place().size;
}

Vec2 RectTransform::PivotInParent(Rect parent) const {
    const Vec2 aMin{parent.x + parent.width * AnchorMin.x, parent.y + parent.height * AnchorMin.y};
    const Vec2 aMax{parent.x + parent.width * AnchorMax.x, parent.y + parent.height * AnchorMax.y};
    return aMin + Vec2{(aMax.x - aMin.x) * Pivot.x, (aMax.y - aMin.y) * Pivot.y} + AnchoredPosition();
}

Vec2 RectTransform::ToCanvas(Vec2 fromPivot) const {
    return Place().ToCanvas(fromPivot);
}

float RectTransform::CanvasScale() const {
    const float own = GetTransform().LocalScale.x;
    const RectTransform* parent = FindParent().rect;
    return parent ? own * parent->CanvasScale() : own;
}

Vec2 RectTransform::CanvasCentre() const {
    const Placement place = Place();
    return place.ToCanvas({place.size.x * (0.5f - Pivot.x), place.size.y * (0.5f - Pivot.y)});
}

// The placement's scale is the same product of local scales as CanvasScale(), taken in the same
// order; at the top it is multiplied by the canvas's 1, which changes no value.
std::pair<Vec2, float> RectTransform::CanvasCentreAndScale() const {
    const Placement place = Place();
    return {place.ToCanvas({place.size.x * (0.5f - Pivot.x), place.size.y * (0.5f - Pivot.y)}),
            place.scale.x};
}

Rect RectTransform::CanvasRect() const {
    const Placement place = Place();
    const Vec2 size = place.size;
    const Vec2 a = place.ToCanvas({-size.x * Pivot.x, -size.y * Pivot.y});
    const Vec2 b = place.ToCanvas({size.x * (1 - Pivot.x), size.y * (1 - Pivot.y)});
    // A negative scale swaps the corners, so the smaller one is taken and the extent made
    // positive; Contains() would otherwise match nothing.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace chainfall::platform
