#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace chainfall::platform {

// Limits the world drawing of its object and everything under it to a rectangle of the world
// (in world units, as the main camera sees it): what enters from outside appears at its edge.
// A clip under another clip draws only where both allow.
class WorldClip final : public Component {
public:
    WorldClip() = default;
    WorldClip(Vec2 min, Vec2 max) : Min(min), Max(max) {}

    Vec2 Min{0, 0};
    Vec2 Max{0, 0};
};

}  // namespace chainfall::platform
