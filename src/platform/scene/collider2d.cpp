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
    return OverlapPoint(worldPoint, GetTransform().WorldPose());
}

bool Collider2D::OverlapPoint(Vec2 worldPoint, const Transform::Pose& pose) const {
    // Depth plays no part: the point is taken in the object's own plane.
    const Vec3 local = pose.Unapply({worldPoint.x, worldPoint.y, 0});
    const Vec2 p = Vec2{local.x, local.y} - Offset;
    if (shape == Shape::Circle) return p.Length() <= Radius;
    return std::fabs(p.x) <= Size.x / 2 && std::fabs(p.y) <= Size.y / 2;
}

namespace {

// Colliders come in hierarchy order, so siblings (the tiles of a pool) follow one another: their
// parent's pose is worked out once for the run.
class PoseWalk {
public:
    Transform::Pose Of(const Transform& t) {
        const Transform* p = t.Parent();
        if (!p) return t.WorldPose();
        if (p != parent) {
            parent = p;
            parentPose = p->WorldPose();
        }
        return t.PoseUnder(parentPose);
    }

private:
    const Transform* parent = nullptr;
    Transform::Pose parentPose;
};

}  // namespace

int Physics2D::OverlapPoint(const Scene& scene, Vec2 point, std::string_view layer,
                            Collider2D* (&hits)[kMaxHits]) {
    int count = 0;
    PoseWalk poses;
    for (Component* listed : scene.Listed()) {
        if (count >= kMaxHits) break;
        Collider2D* collider = listed->As<Collider2D>();
        // The layer last: nearly every collider shares the picked layer, few contain the point.
        if (collider && collider->Enabled() &&
            collider->OverlapPoint(point, poses.Of(collider->GetTransform())) &&
            collider->Object().Layer == layer)
            hits[count++] = collider;
    }
    return count;
}

}  // namespace chainfall::platform
