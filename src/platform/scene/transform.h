#pragma once

#include "platform/scene/math.h"

namespace chainfall::platform {

class GameObject;

// Local position, z-rotation (degrees) and scale relative to the parent object.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}

    Vec3 LocalPosition{};
    float LocalRotation = 0;
    Vec3 LocalScale{1, 1, 1};

    GameObject& Owner() const { return *owner; }
    Transform* Parent() const;

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    GameObject* owner;
};

}  // namespace chainfall::platform
