#include "platform/scene/collider2d.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/scene/physics2d.h"
#include "platform/scene/scene.h"

namespace chainfall::platform {

Collider2D& Collider2D::Circle(GameObject& object, float radius) {
    auto& c = object.AddComponent<Collider2D>();
    c.shape = Shape::Circle;
    c.Radius = radius;
    return c;
}

Collider2D& Collider2D::Box(GameObject& object, Vec2 size) {
    auto& c = object.AddComponent<Collider2D>();
    c.shape = Shape::Box;
    c.Size = size;
    return c;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    const Transform& t = GetTransform();
    const Vec3 local = t.InverseTransformPoint({worldPoint.x, worldPoint.y, t.Position().z});
    const Vec2 p = Vec2{local.x, local.y} - Offset;
    if (shape == Shape::Circle) return p.Length() <= Radius;
    return std::fabs(p.x) <= Size.x / 2 && std::fabs(p.y) <= Size.y / 2;
}

namespace {

void Visit(const GameObject& object, Vec2 point, std::string_view layer, Collider2D* (&hits)[Physics2D::kMaxHits],
           int& count) {
    if (!object.ActiveSelf() || object.IsDestroyed() || count >= Physics2D::kMaxHits) return;
    if (object.Layer == layer)
        for (const auto& c : object.Components())
            if (auto* collider = dynamic_cast<Collider2D*>(c.get());
                collider && collider->Enabled() && count < Physics2D::kMaxHits && collider->OverlapPoint(point))
                hits[count++] = collider;
    for (const auto& child : object.Children()) Visit(*child, point, layer, hits, count);
}

}  // namespace

int Physics2D::OverlapPoint(const Scene& scene, Vec2 point, std::string_view layer, Collider2D* (&hits)[kMaxHits]) {
    int count = 0;
    for (const auto& root : scene.Roots()) Visit(*root, point, layer, hits, count);
    return count;
}

}  // namespace chainfall::platform
