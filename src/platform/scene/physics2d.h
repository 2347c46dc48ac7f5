#pragma once

#include <string_view>

#include "platform/scene/math.h"

namespace chainfall::platform {

class Collider2D;
class Scene;

// Point picking into a fixed buffer of 8 hits, like a 2D ray cast into the screen.
class Physics2D {
public:
    static constexpr int kMaxHits = 8;
    // Active, enabled colliders on objects of `layer` that contain the point; returns the count.
    static int OverlapPoint(const Scene& scene, Vec2 worldPoint, std::string_view layer,
                            Collider2D* (&hits)[kMaxHits]);
};

}  // namespace chainfall::platform
