/*
 * Converts between an object's local position, z-rotation and scale and their world values by
 * walking up the parents. Nothing is cached, so a parent's change shows in the next query. A pose
 * scales, then rotates, then moves a point, and the inverse undoes these steps in reverse order.
 */
#include "platform/scene/transform.h"

#include <cmath>
#include <numbers>

#include "platform/scene/game_object.h"

namespace chainfall::platform {
namespace {

// Positive angles turn x towards y: 90 degrees takes (1, 0) to about (0, 1).
Vec3 RotateZ(Vec3 p, float degrees) {
    if (degrees == 0) return p;
    const float r = degrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

}  // namespace

Vec3 Transform::Pose::Apply(Vec3 local) const {
    return position + RotateZ(local * scale, rotation);
}

Vec3 Transform::Pose::Unapply(Vec3 world) const {
    const Vec3 p = RotateZ(world - position, -rotation);
    // A zero scale has flattened that axis, so its coordinate comes back as 0 instead of dividing
    // by zero.
    auto safe = [](float v, float s) { return s == 0 ? 0 : v / s; };
    return {safe(p.x, scale.x), safe(p.y, scale.y), safe(p.z, scale.z)};
}

Transform::Pose Transform::WorldPose() const {
    const Transform* parent = Parent();
    return parent ? PoseUnder(parent->WorldPose()) : Pose{LocalPosition, LocalRotation, LocalScale};
}

Transform::Pose Transform::PoseUnder(const Pose& parent) const {
    return {parent.Apply(LocalPosition), parent.rotation + LocalRotation, parent.scale * LocalScale};
}

Transform* Transform::Parent() const {
    GameObject* p = owner->Parent();
    return p ? &p->GetTransform() : nullptr;
}

Vec3 Transform::Position() const {
    return WorldPose().position;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = Parent();
    // Under an unrotated parent at x 10 with scale 2, world x 14 is stored as local x 2.
    LocalPosition = parent ? parent->InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
    const Transform* parent = Parent();
    return (parent ? parent->Rotation() : 0) + LocalRotation;
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * LocalScale : LocalScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return WorldPose().Apply(local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return WorldPose().Unapply(world);
}

}  // namespace chainfall::platform
