#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/math.h"
#include "platform/scene/transform.h"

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

// The colliders of one layer and their world poses at one moment. Many points tested against it
// give what Physics2D::OverlapPoint gives for each, for the cost of one walk of the scene, as long
// as nothing moves, appears, goes or changes layer in between: a swipe's samples within a frame.
class ColliderSnapshot {
public:
    void Take(const Scene& scene, std::string_view layer);
    int OverlapPoint(Vec2 worldPoint, Collider2D* (&hits)[Physics2D::kMaxHits]) const;

private:
    struct Entry {
        Collider2D* collider;
        Transform::Pose pose;
        // A world circle round the shape, a little too large; radius < 0 when none is safe
        // (a flat scale makes the exact test take points far away).
        Vec2 centre;
        float reach;
    };
    static float ReachOf(const Collider2D& collider, const Transform::Pose& pose);
    std::vector<Entry> entries;  // kept between takes: once grown, taking allocates nothing
};

}  // namespace chainfall::platform
