#include "platform/scene/transform.h"

#include <cmath>
#include <numbers>

#include "platform/scene/game_object.h"

namespace chainfall::platform {
namespace {

Vec3 RotateZ(Vec3 p, float degrees) {
    if (degrees == 0) return p;
    const float r = degrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

}  // namespace

Transform* Transform::Parent() const {
    GameObject* p = owner->Parent();
    return p ? &p->GetTransform() : nullptr;
}

Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(LocalPosition) : LocalPosition;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = Parent();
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
    return Position() + RotateZ(local * LossyScale(), Rotation());
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 scale = LossyScale();
    const Vec3 p = RotateZ(world - Position(), -Rotation());
    auto safe = [](float v, float s) { return s == 0 ? 0 : v / s; };
    return {safe(p.x, scale.x), safe(p.y, scale.y), safe(p.z, scale.z)};
}

}  // namespace chainfall::platform
