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

int Physics2D::OverlapPoint(const Scene& scene, Vec2 point, std::string_view layer, Collider2D* (&hits)[kMaxHits]) {
    int count = 0;
    for (Collider2D* collider : scene.Colliders()) {
        if (count >= kMaxHits) break;
        if (collider->Enabled() && collider->Object().Layer == layer && collider->OverlapPoint(point))
            hits[count++] = collider;
    }
    return count;
}

}  // namespace chainfall::platform
