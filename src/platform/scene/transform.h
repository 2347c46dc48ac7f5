#pragma once

#include "platform/scene/math.h"

namespace chainfall::platform {

class GameObject;

// Local position, z-rotation (degrees) and scale relative to the parent object.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}

    // Where a transform sits in the world: position, z-rotation (degrees) and scale together.
    struct Pose {
        Vec3 position;
        float rotation = 0;
        Vec3 scale{1, 1, 1};

        Vec3 Apply(Vec3 local) const;    // a point given in this pose's frame, in the world
        Vec3 Unapply(Vec3 world) const;  // a world point in this pose's frame
    };

    Vec3 LocalPosition{};
    float LocalRotation = 0;
    Vec3 LocalScale{1, 1, 1};

    GameObject& Owner() const { return *owner; }
    Transform* Parent() const;

    // One walk up the parents gives all three at once.
    Pose WorldPose() const;
    // The pose under a parent whose pose is known: callers visiting many siblings walk once.
    Pose PoseUnder(const Pose& parent) const;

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
