#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/transform.h"

namespace chainfall::platform {

// A circle or box in the object's plane, used for point hit tests by layer.
class Collider2D final : public Component {
public:
    enum class Shape { Circle, Box };

    Collider2D() { ListInScene(); }

    static Collider2D& Circle(GameObject& object, float radius);
    static Collider2D& Box(GameObject& object, Vec2 size);

    Shape shape = Shape::Circle;
    float Radius = 0.5f;
    Vec2 Size{1, 1};
    Vec2 Offset{0, 0};

    bool OverlapPoint(Vec2 worldPoint) const;
    // The same, with the object's world pose already known.
    bool OverlapPoint(Vec2 worldPoint, const Transform::Pose& pose) const;
};

}  // namespace chainfall::platform
