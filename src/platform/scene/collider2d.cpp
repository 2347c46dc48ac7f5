#include "platform/scene/collider2d.h"

#include <algorithm>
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

// Layer names are a few letters: compared in line rather than through a library call per collider.
bool SameLayer(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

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

void ColliderSnapshot::Take(const Scene& scene, std::string_view layer) {
    entries.clear();
    PoseWalk poses;
    for (Component* listed : scene.Listed()) {
        Collider2D* collider = listed->As<Collider2D>();
        if (!collider || !collider->Enabled() || !SameLayer(collider->Object().Layer, layer)) continue;
        const Transform::Pose pose = poses.Of(collider->GetTransform());
        entries.push_back({collider, pose, {pose.position.x, pose.position.y}, ReachOf(*collider, pose)});
    }
}

// Rotation keeps lengths, so the shape lies within its farthest local point times the larger
// scale of the pose; sums of sides stand in for diagonals (never shorter, and no square root).
// The margin is far above any rounding of the exact test.
float ColliderSnapshot::ReachOf(const Collider2D& collider, const Transform::Pose& pose) {
    const float sx = std::fabs(pose.scale.x), sy = std::fabs(pose.scale.y);
    if (!(sx > 0 && sy > 0) || !std::isfinite(sx) || !std::isfinite(sy)) return -1;
    const float extent = collider.shape == Collider2D::Shape::Circle
                             ? std::fabs(collider.Radius)
                             : (std::fabs(collider.Size.x) + std::fabs(collider.Size.y)) / 2;
    const float offset = std::fabs(collider.Offset.x) + std::fabs(collider.Offset.y);
    const float reach = (offset + extent) * std::max(sx, sy);
    return std::isfinite(reach) ? reach * 1.01f + 1e-4f : -1;
}

int ColliderSnapshot::OverlapPoint(Vec2 point, Collider2D* (&hits)[Physics2D::kMaxHits]) const {
    int count = 0;
    for (const Entry& entry : entries) {
        if (count >= Physics2D::kMaxHits) break;
        const Vec2 d = point - entry.centre;
        if (entry.reach >= 0 && d.x * d.x + d.y * d.y > entry.reach * entry.reach) continue;
        if (entry.collider->OverlapPoint(point, entry.pose)) hits[count++] = entry.collider;
    }
    return count;
}

}  // namespace chainfall::platform
